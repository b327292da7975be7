#include "analysis/TfrmAnalysis.h"

#include "platform/Accessibility.h"
#include "ui_TfrmAnalysis.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <utility>

namespace {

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
    nameForAssistiveTools();
    setPedigreeName(QString());
    showResult(PedigreeAnalysis::Result());
}

TfrmAnalysis::~TfrmAnalysis() = default;

// Names for screen readers, and tables that Tab leaves (arrow keys move
// between their rows).
void TfrmAnalysis::nameForAssistiveTools()
{
    Accessibility::setValueLabel(m_ui->lblCoi, QStringLiteral("Inbreeding coefficient"));
    Accessibility::setValueLabel(m_ui->lblAncestors, QStringLiteral("Different ancestors"));
    const std::pair<QAbstractItemView *, QLabel *> labelled[] = {
        {m_ui->tblCommon, m_ui->lblCommon}, {m_ui->tblRepeated, m_ui->lblRepeated}, {m_ui->lstWarnings, m_ui->lblWarnings}};
    for (const auto &[view, label] : labelled) {
        view->setAccessibleName(label->text().remove(QLatin1Char(':')));
        view->setTabKeyNavigation(false);
    }
}

void TfrmAnalysis::setPedigreeName(const QString &name)
{
    m_pedigreeName = name;
    setWindowTitle(QStringLiteral("Pedigree Analysis - ") + name);
}

void TfrmAnalysis::showResult(const PedigreeAnalysis::Result &result)
{
    using namespace PedigreeAnalysis;
    m_result = result;
    const QLocale locale;
    const QString coi = coiLine(result, locale);
    // A new figure is read out while the user keeps typing in the pedigree.
    const bool coiChanged = coi != m_ui->lblCoi->text();
    m_ui->lblCoi->setText(coi);
    if (coiChanged)
        Accessibility::announce(m_ui->lblCoi);
    m_ui->lblAncestors->setText(ancestorsLine(result, locale));
    QList<QStringList> common;
    for (const CommonAncestor &ancestor : result.common)
        common << commonRow(ancestor, locale);
    fillTable(m_ui->tblCommon, commonHeadings(), common);
    QList<QStringList> repeated;
    for (const RepeatedAncestor &ancestor : result.repeated)
        repeated << repeatedRow(ancestor, locale);
    fillTable(m_ui->tblRepeated, repeatedHeadings(), repeated);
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
