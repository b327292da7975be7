/*
 * Shows one pedigree's analysis in a dialog that leaves the entry window usable. showResult stores
 * the result and fills the figure lines, the common and repeated ancestors' tables and the
 * names-to-check list; C&opy puts the stored result's plain text on the clipboard. Selecting a row
 * in either table asks, through framesRequested, for that dog's boxes to be framed. setFrames
 * passes a request on only when the box list differs from the last one, and hiding the window or
 * replacing the result lets the frames go.
 */
#include "analysis/TfrmAnalysis.h"

#include "ui_TfrmAnalysis.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

// Every call replaces the table's contents: the new row count drops the old rows, and each cell's
// new item belongs to the table. A row shorter than the headings leaves its last cells empty, and
// only the name column is sized to its text.
void fillTable(QTableWidget *table, const QStringList &headings, const QList<QStringList> &rows)
{
    table->setColumnCount(int(headings.size()));
    table->setHorizontalHeaderLabels(headings);
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows.at(r).size()); ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).at(c));
            // Figures line up on the right, names on the left.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    table->resizeColumnToContents(0);
}

}

TfrmAnalysis::TfrmAnalysis(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfrmAnalysis>())
{
    m_ui->setupUi(this);
    setModal(false);
    connect(m_ui->cmdCopy, &QPushButton::clicked, this, &TfrmAnalysis::copyToClipboard);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::close);
    for (QTableWidget *table : {m_ui->tblCommon, m_ui->tblRepeated})
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, table] { frameSelectedDog(table); });
    m_ui->lblScale->setText(PedigreeAnalysis::scaleLine());
    setPedigreeName(QString());
    showResult(PedigreeAnalysis::Result());
}

TfrmAnalysis::~TfrmAnalysis() = default;

void TfrmAnalysis::setPedigreeName(const QString &name)
{
    m_pedigreeName = name;
    setWindowTitle(QStringLiteral("Pedigree Analysis - ") + name);
}

void TfrmAnalysis::showResult(const PedigreeAnalysis::Result &result)
{
    using namespace PedigreeAnalysis;
    // Selections go first: clearing one runs frameSelectedDog, which finds no rows and lets the
    // old dog's frames go before the tables are refilled.
    clearSelections();
    m_result = result;
    const QLocale locale;
    m_ui->lblCoi->setText(coiLine(result, locale));
    m_ui->lblAncestors->setText(ancestorsLine(result, locale));
    m_ui->lblCompleteness->setText(completenessLine(result, locale));
    QList<QStringList> common;
    for (const CommonAncestor &ancestor : result.common)
        common << commonRow(ancestor, locale);
    fillTable(m_ui->tblCommon, commonHeadings(), common);
    QList<QStringList> repeated;
    for (const RepeatedAncestor &ancestor : result.repeated)
        repeated << repeatedRow(ancestor, locale);
    fillTable(m_ui->tblRepeated, repeatedHeadings(), repeated);
    // Each repeated ancestor's name cell shows a swatch of its colour index, the same numbering
    // the entry window's highlights use.
    for (int r = 0; r < int(result.repeated.size()); ++r)
        m_ui->tblRepeated->item(r, 0)->setData(Qt::DecorationRole,
                                               highlightPalette().at(result.repeated.at(r).colour));
    m_ui->lstWarnings->clear();
    m_ui->lstWarnings->addItems(warningLines(result));
}

QString TfrmAnalysis::plainText() const
{
    return PedigreeAnalysis::plainText(m_result, m_pedigreeName, QLocale());
}

void TfrmAnalysis::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(plainText());
}

void TfrmAnalysis::hideEvent(QHideEvent *event)
{
    clearSelections();
    setFrames({});
    QDialog::hideEvent(event);
}

void TfrmAnalysis::clearSelections()
{
    m_ui->tblCommon->clearSelection();
    m_ui->tblRepeated->clearSelection();
}

// One dog is framed at a time: selecting in one table lets go of the other.
void TfrmAnalysis::frameSelectedDog(QTableWidget *table)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        setFrames({});
        return;
    }
    (table == m_ui->tblCommon ? m_ui->tblRepeated : m_ui->tblCommon)->clearSelection();
    const int row = rows.first().row();
    // Only the first selected row counts. value() gives an empty box list for a row past the
    // result's end, and that lets the frames go.
    setFrames(table == m_ui->tblCommon ? m_result.common.value(row).boxes : m_result.repeated.value(row).boxes);
}

void TfrmAnalysis::setFrames(const QStringList &slotNames)
{
    // An unchanged list is not sent again, so a second request for the same boxes, or for none
    // after none, emits nothing.
    if (slotNames == m_framed)
        return;
    m_framed = slotNames;
    emit framesRequested(slotNames);
}
