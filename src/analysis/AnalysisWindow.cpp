#include "analysis/AnalysisWindow.h"

#include "analysis/BreedingRules.h"
#include "ui/Accessibility.h"
#include "ui_AnalysisWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScreen>
#include <QStandardItemModel>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace {

// Text as the window shows it: a very long name is cut, so that laying it out
// never holds up typing in the main window; Copy keeps every name whole.
QString shown(const QString &text)
{
    constexpr qsizetype kMost = 300;
    return text.size() <= kMost ? text : text.left(kMost) + QChar(0x2026);
}

void fillTable(QTableWidget *table, const QStringList &headings, const QList<QStringList> &rows)
{
    table->setColumnCount(int(headings.size()));
    table->setHorizontalHeaderLabels(headings);
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows.at(r).size()); ++c) {
            auto *item = new QTableWidgetItem(shown(rows.at(r).at(c)));
            // Figures line up on the right, names on the left.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    // Every heading and cell whole; the last column takes what room is left
    // but needs no more than its own (not the header's default width).
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(false);
    table->resizeColumnsToContents();
    header->setStretchLastSection(true);
}

// The width a table needs to show every column whole, with its frame and a
// vertical scroll bar.
int tableWidth(const QTableWidget *table)
{
    const QHeaderView *header = table->horizontalHeader();
    int width = 0;
    for (int c = 0; c < table->columnCount(); ++c)
        width += std::max(static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(c), header->sectionSizeHint(c));
    return width + 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
}

}

AnalysisWindow::AnalysisWindow(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::AnalysisWindow>())
{
    m_ui->setupUi(this);
    m_designedSize = size();
    scrollContent();
    setModal(false);
    connect(m_ui->cmdCopy, &QPushButton::clicked, this, &AnalysisWindow::copyToClipboard);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::close);
    for (QTableWidget *table : {m_ui->tblCommon, m_ui->tblRepeated})
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, table] { frameSelectedDog(table); });
    m_ui->lblScale->setText(PedigreeAnalysis::scaleLine());
    fillDepths();
    nameForAssistiveTools();
    setPedigreeName(QString());
    showResult(PedigreeAnalysis::Result());
    showRules(BreedingRules::check(BreedingRules::Choice(), MemoryPedigree(), PedigreeAnalysis::Result()));
}

AnalysisWindow::~AnalysisWindow() = default;

// Everything between the depth and the buttons goes into a scroll area, so
// that on a short screen the figures scroll and the depth they are over and
// the buttons stay in view.
void AnalysisWindow::scrollContent()
{
    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *outer = m_ui->layAnalysis;
    while (outer->count() > 2) {  // the depth's row is the first item, the buttons' row the last
        QLayoutItem *item = outer->takeAt(1);
        if (QLayout *layout = item->layout()) {
            layout->setParent(nullptr);
            inner->addLayout(layout);
        } else if (QWidget *widget = item->widget()) {
            // The old item goes first: its widget keeps its new item's size
            // cache, which a wrapping label's changed text must clear.
            delete item;
            inner->addWidget(widget);
        } else {
            inner->addItem(item);
        }
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrAnalysis"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from table to table, not to the frame around them
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    outer->insertWidget(1, scroll);
    // Tab reads the window top to bottom: the depth, the figures, the buttons.
    QWidget *const order[] = {m_ui->cboDepth, m_ui->tblCommon, m_ui->tblRepeated, m_ui->lstWarnings,
                              m_ui->lstRules, m_ui->cmdCopy,  m_ui->cmdClose};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void AnalysisWindow::placeBeside(const QWidget *owner)
{
    m_owner = owner;
    place(false);
}

int AnalysisWindow::fittingWidth() const
{
    int content = std::max(tableWidth(m_ui->tblCommon), tableWidth(m_ui->tblRepeated));
    for (const QLabel *line : {m_ui->lblCoi, m_ui->lblAncestors})
        content = std::max(content, line->sizeHint().width());
    // The window's margins, and the scroll bar of the figures' area.
    const QMargins margins = layout()->contentsMargins();
    return content + margins.left() + margins.right() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// Sizes the window to its figures and places it by its owner. Widening
// keeps the window where it is unless it would leave the screen.
void AnalysisWindow::place(bool widen)
{
    const QWidget *owner = m_owner;
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The owner's frame tells the frame this window will get.
    const QSize frame = owner ? owner->frameGeometry().size() - owner->size() : QSize();
    const QSize most = available.size() - frame;
    const int wanted = std::max(widen ? width() : m_designedSize.width(), fittingWidth());
    resize(QSize(wanted, widen ? height() : m_designedSize.height()).boundedTo(most));
    m_fittedWidth = width();
    // On Wayland the compositor places windows.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const auto inside = [&available](QRect rect) {
        rect.moveLeft(qBound(available.left(), rect.left(), available.right() + 1 - rect.width()));
        rect.moveTop(qBound(available.top(), rect.top(), available.bottom() + 1 - rect.height()));
        return rect;
    };
    QRect placed(widen ? frameGeometry().topLeft() : QPoint(), size() + frame);
    if (widen) {
        move(inside(placed).topLeft());
        return;
    }
    const QRect ownerFrame = owner ? owner->frameGeometry() : available;
    // The box being typed in, which the window leaves in view if it can.
    QRect typing;
    if (owner && owner->focusWidget() && owner->focusWidget()->isVisible()) {
        const QWidget *box = owner->focusWidget();
        typing = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    }
    if (ownerFrame.right() + placed.width() <= available.right()) {
        placed.moveTopLeft(QPoint(ownerFrame.right() + 1, ownerFrame.top()));
    } else if (ownerFrame.left() - placed.width() >= available.left()) {
        placed.moveTopRight(QPoint(ownerFrame.left() - 1, ownerFrame.top()));
    } else if (ownerFrame.bottom() + placed.height() <= available.bottom()) {
        placed.moveTopLeft(QPoint(ownerFrame.left(), ownerFrame.bottom() + 1));
    } else {
        // Over the owner: at its top right first, then the screen's other
        // corners, the first that leaves the active box in view.
        placed.moveCenter(ownerFrame.center());
        const int right = available.right() + 1 - placed.width();
        const int bottom = available.bottom() + 1 - placed.height();
        const QPoint corners[] = {{right, ownerFrame.top()}, {available.left(), ownerFrame.top()},
                                  {right, bottom},           {available.left(), bottom},
                                  {right, available.top()},  {available.left(), available.top()}};
        for (const QPoint &corner : corners) {
            const QRect candidate = inside(QRect(corner, placed.size()));
            if (typing.isNull() || !candidate.intersects(typing)) {
                placed = candidate;
                break;
            }
        }
    }
    move(inside(placed).topLeft());
}

// Names for screen readers, and tables that Tab leaves (arrow keys move
// between their rows).
void AnalysisWindow::nameForAssistiveTools()
{
    Accessibility::setValueLabel(m_ui->lblCoi, QStringLiteral("Inbreeding coefficient"));
    Accessibility::setValueLabel(m_ui->lblCoiRepeated, QStringLiteral("Inbreeding coefficient with repeated dogs' ancestry"));
    Accessibility::setValueLabel(m_ui->lblAncestors, QStringLiteral("Different ancestors"));
    const std::pair<QAbstractItemView *, QLabel *> labelled[] = {
        {m_ui->tblCommon, m_ui->lblCommon}, {m_ui->tblRepeated, m_ui->lblRepeated}, {m_ui->lstWarnings, m_ui->lblWarnings},
        {m_ui->lstRules, m_ui->lblRules}};
    for (const auto &[view, label] : labelled) {
        view->setAccessibleName(label->text().remove(QLatin1Char(':')));
        view->setTabKeyNavigation(false);
    }
}

void AnalysisWindow::fillDepths()
{
    m_ui->cboDepth->addItem(DeepFigures::depthCaption(DeepFigures::kThisPedigree, Slots::kGenerations),
                            DeepFigures::kThisPedigree);
    for (int depth : DeepFigures::deeperDepths())
        m_ui->cboDepth->addItem(DeepFigures::depthCaption(depth, Slots::kGenerations), depth);
    connect(m_ui->cboDepth, &QComboBox::currentIndexChanged, this, &AnalysisWindow::depthChanged);
    setDeeperAvailable(false);
}

void AnalysisWindow::setDeeperAvailable(bool available)
{
    auto *model = qobject_cast<QStandardItemModel *>(m_ui->cboDepth->model());
    for (int i = 1; i < m_ui->cboDepth->count(); ++i)
        model->item(i)->setEnabled(available);
    m_ui->cboDepth->setToolTip(available ? QString()
                                         : QStringLiteral("Deeper figures come from a library of pedigrees "
                                                          "(Preferences > Library Folder)."));
    if (!available)
        m_ui->cboDepth->setCurrentIndex(0);
}

int AnalysisWindow::depth() const
{
    return m_ui->cboDepth->currentData().toInt();
}

void AnalysisWindow::setPedigreeName(const QString &name)
{
    m_pedigreeName = name;
    setWindowTitle(QStringLiteral("Pedigree Analysis - ") + name);
}

void AnalysisWindow::showResult(const PedigreeAnalysis::Result &result, const DeepFigures::Figures &deep)
{
    using namespace PedigreeAnalysis;
    clearSelections();
    m_result = result;
    m_deep = deep;
    const QLocale locale;
    const QString shownCoi = m_page.coi;
    m_page = deep.depth == DeepFigures::kThisPedigree ? page(result, locale) : DeepFigures::page(deep, locale);
    m_ui->cboDepth->setItemText(0, DeepFigures::depthCaption(DeepFigures::kThisPedigree, result.generations));
    // A new figure is read out while the user keeps typing in the pedigree;
    // the same figure again, after it was being worked out, is not.
    const bool coiChanged = m_page.coi != shownCoi;
    m_ui->lblCoi->setText(m_page.coi);
    m_ui->lblCoiRepeated->setText(m_page.coiRepeated);
    m_ui->lblCoiRepeated->setVisible(!m_page.coiRepeated.isEmpty());
    if (coiChanged)
        Accessibility::announce(m_ui->lblCoi);
    m_ui->lblAncestors->setText(ancestorsLine(result, locale));
    m_ui->lblCompleteness->setText(m_page.completeness);
    fillTable(m_ui->tblCommon, m_page.commonHeadings, m_page.commonRows);
    QList<QStringList> repeated;
    for (const RepeatedAncestor &ancestor : result.repeated)
        repeated << repeatedRow(ancestor, locale);
    fillTable(m_ui->tblRepeated, repeatedHeadings(), repeated);
    for (int r = 0; r < int(result.repeated.size()); ++r)
        m_ui->tblRepeated->item(r, 0)->setData(Qt::DecorationRole,
                                               highlightPalette().at(result.repeated.at(r).colour));
    m_ui->lstWarnings->clear();
    for (const QString &line : warningLines(result))
        m_ui->lstWarnings->addItem(shown(line));
    // Wider figures widen the window, unless the breeder chose its width.
    if (isVisible() && width() == m_fittedWidth && fittingWidth() > width())
        place(true);
}

void AnalysisWindow::showWorking()
{
    const QString working = QStringLiteral("Working out\u2026");
    m_ui->lblCoi->setText(working);
    m_ui->lblCoiRepeated->hide();
    m_ui->lblCompleteness->setText(working);
}

void AnalysisWindow::showRules(const QStringList &lines)
{
    m_rules = lines;
    m_ui->lstRules->clear();
    m_ui->lstRules->addItems(lines);
}

QString AnalysisWindow::plainText() const
{
    return PedigreeAnalysis::plainText(m_result, m_page, m_pedigreeName, QLocale(), m_ownDog)
           + BreedingRules::plainText(m_rules);
}

void AnalysisWindow::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(plainText());
}

void AnalysisWindow::hideEvent(QHideEvent *event)
{
    clearSelections();
    setFrames({});
    QDialog::hideEvent(event);
    emit hidden();
}

void AnalysisWindow::clearSelections()
{
    m_ui->tblCommon->clearSelection();
    m_ui->tblRepeated->clearSelection();
}

// One dog is framed at a time: selecting in one table lets go of the other.
void AnalysisWindow::frameSelectedDog(QTableWidget *table)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        setFrames({});
        return;
    }
    (table == m_ui->tblCommon ? m_ui->tblRepeated : m_ui->tblCommon)->clearSelection();
    const int row = rows.first().row();
    if (table == m_ui->tblRepeated)
        setFrames(m_result.repeated.value(row).boxes);
    else if (m_deep.depth == DeepFigures::kThisPedigree)  // the rows within the generations, then those beyond
        setFrames(row < m_result.common.size() ? m_result.common.at(row).boxes
                                               : m_result.beyond.value(row - m_result.common.size()).boxes);
    else
        setFrames(m_deep.commonBoxes.value(row));
}

void AnalysisWindow::setFrames(const QStringList &slotNames)
{
    if (slotNames == m_framed)
        return;
    m_framed = slotNames;
    emit framesRequested(slotNames);
}
