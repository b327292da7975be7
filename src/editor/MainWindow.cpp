#include "MainWindow.h"
#include "HintLine.h"
#include "ui_DamSide.h"
#include "ui_MainWindow.h"
#include "ui_SireSide.h"

#include "BoxFrame.h"
#include "DetailsMark.h"
#include "BoxTextValidator.h"
#include "BoxToolTip.h"
#include "LazyIcon.h"
#include "NameCompletion.h"
#include "core/Document.h"
#include "core/Markup.h"
#include "core/Pedigree.h"
#include "ui/Accessibility.h"
#include "ui/MenuIds.h"
#include "ui/MessageBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>

#include <climits>
#include <iterator>
#include <utility>

static void initResources()
{
    Q_INIT_RESOURCE(brindlewick);
}

// Builds the Dam side once assistive tools become active: a screen reader
// lists the boxes of the hidden side too.
class MainWindow::AssistiveToolsWatch : public QAccessible::ActivationObserver
{
public:
    explicit AssistiveToolsWatch(MainWindow *window) : m_window(window) { QAccessible::installActivationObserver(this); }
    ~AssistiveToolsWatch() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override
    {
        // Built from the event loop, not inside the bridge's own call.
        if (active)
            QMetaObject::invokeMethod(m_window, &MainWindow::buildDamSide, Qt::QueuedConnection);
    }

private:
    MainWindow *m_window;
};

// The design's fonts are Windows fonts; use the closest free ones. Returns
// the window's font: Tahoma at 8 points where it is installed, else the first
// look-alike that is. Naming an installed family spares the font matching its
// search for a stand-in, once for every size and weight the window uses.
static QFont designFont()
{
    const QStringList lookAlikes{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QString tahoma = QStringLiteral("Tahoma");
    QFont::insertSubstitutions(tahoma, lookAlikes);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), lookAlikes);

    QStringList installed = QFontDatabase::families();
    for (QString &family : installed)
        family = family.section(QStringLiteral(" ["), 0, 0);  // without the foundry
    QString chosen = tahoma;
    for (const QString &family : QStringList{tahoma} + lookAlikes)
        if (installed.contains(family, Qt::CaseInsensitive)) {
            chosen = family;
            break;
        }
    return QFont(chosen, 8);
}

MainWindow::MainWindow(Document &document, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::MainWindow>()),
      m_document(document)
{
    initResources();
    // Menus, message boxes and dialogs take the window's font. Set before the
    // form is built, so that no box lays out its text in another font first.
    const QFont font = designFont();
    QApplication::setFont(font);
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/brindlewick.png")));

    // The area below the menu bar is 574 by 520 and never changes: the
    // central area 501 high, the status bar 19.
    m_ui->sbMain->setFixedHeight(19);
    setFixedSize(designedSize());

    m_ui->tsSireDam->setShape(QTabBar::RoundedWest);
    m_ui->tsSireDam->setDrawBase(false);
    m_ui->tsSireDam->setUsesScrollButtons(false);
    m_ui->tsSireDam->setExpanding(false);
    m_ui->tsSireDam->addTab(QStringLiteral("  Edit Sire Information  "));
    m_ui->tsSireDam->addTab(QStringLiteral("  Edit Dam Information  "));
    m_ui->tsSireDam->setCurrentIndex(0);
    m_ui->tsSireDam->setToolTip(QStringLiteral("Ctrl + Tab will also change the active tab."));
    m_ui->tsSireDam->setStatusTip(m_ui->tsSireDam->toolTip());
    connect(m_ui->tsSireDam, &QTabBar::currentChanged, this, &MainWindow::sideTabChanged);

    // The header and the Sire side now; the hidden Dam side when it is needed.
    Pedigree &pedigree = m_document.pedigree();
    m_boxes.fill(nullptr, SlotId::kCount);
    bindBox(m_ui->txtHeader, SlotId());
    buildSide(SlotId::Side::Sire);
    connect(&pedigree, &Pedigree::textChanged, this, &MainWindow::showSlotText);
    connect(&pedigree, &Pedigree::generationsSet, this, &MainWindow::showGenerations);
    connect(&pedigree, &Pedigree::detailsChanged, this, &MainWindow::showDetails);
    connect(&m_document, &Document::newPedigreeStarted, this, &MainWindow::showNewPedigree);
    m_shortcuts = new MenuItems::ShortcutDispatch(this);

    m_panel0 = new QLabel(m_ui->sbMain);
    m_panel0->setObjectName(QStringLiteral("sbMainPanel0"));
    m_panel0->setFixedWidth(90);
    m_panel0->setAlignment(Qt::AlignCenter);
    m_panel1 = new HintLine(m_ui->sbMain);
    m_panel1->setObjectName(QStringLiteral("sbMainPanel1"));
    m_ui->sbMain->addPermanentWidget(m_panel0);
    m_ui->sbMain->addPermanentWidget(m_panel1, 1);

    nameSeparators();
    nameForAssistiveTools();
    if (QAccessible::isActive())
        buildDamSide();
    else
        m_assistiveTools = std::make_unique<AssistiveToolsWatch>(this);
    applyMenuImages();
    connect(m_ui->mnuEdit, &QMenu::aboutToShow, this, &MainWindow::refreshEditItems);
    connect(&m_document, &Document::undoableChangeChanged, this, &MainWindow::refreshUndoItem);
    setUpComforts();

    connect(&m_document, &Document::nameChanged, this, [this] { setWindowTitle(m_document.title()); });
    connect(&m_document, &Document::modifiedChanged, this, &MainWindow::showModifiedState);
    connect(&m_document, &Document::hintShown, this, &MainWindow::announceHint);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            m_leftProgram = true;
    });
}

MainWindow::~MainWindow() = default;

// A slot's text kept as the file holds it; a long name shows its beginning.
static void showTextAsRead(QLineEdit *box, const QString &text)
{
    BoxTextValidator::setTextAsRead(box, text);
    box->setCursorPosition(0);
}

// Each box mirrors its slot of the Pedigree: typing writes the slot (the
// Document then marks itself modified), and a slot written elsewhere (a
// file, a command) shows in the box.
void MainWindow::bindBox(QLineEdit *box, const SlotId &slot)
{
    box->setMaxLength(INT_MAX);  // no limit on a slot's length
    box->setValidator(new BoxTextValidator(box));
    const QString text = m_document.pedigree().text(slot);
    if (!text.isEmpty())  // a side built after its slots were read
        showTextAsRead(box, text);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this, slot](const QString &typed) {
        m_document.pedigree().setText(slot, typed);
        if (!m_document.isLoading())
            refreshEditItemsOnChange();
    });
    connect(box, &QLineEdit::textChanged, this, [this, box] { refreshBoxToolTip(box); });
    m_boxes[slot.position()] = box;
}

void MainWindow::buildSide(SlotId::Side side)
{
    const bool sire = side == SlotId::Side::Sire;
    QWidget *group = sire ? m_ui->grpSire : m_ui->grpDam;
    QLabel *watermark = nullptr;
    if (sire) {
        Ui::SireSide form;
        form.setupUi(group);
        watermark = form.lblNoticeSire;
    } else {
        Ui::DamSide form;
        form.setupUi(group);
        watermark = form.lblNoticeDam;
    }

    // The silver watermark is 84 pixels high; a wider look-alike font is
    // narrowed until the word fits its corner.
    QPalette silver = watermark->palette();
    silver.setColor(QPalette::WindowText, QColor(192, 192, 192));
    watermark->setPalette(silver);
    QFont big = watermark->font();
    big.setPixelSize(84);
    for (int spacing = 100; spacing > 50 && QFontMetrics(big).horizontalAdvance(watermark->text()) > watermark->width();
         spacing -= 5)
        big.setLetterSpacing(QFont::PercentageSpacing, spacing);
    watermark->setFont(big);

    // The boxes in record order, on in the tab order from the header or
    // from the Sire side's last box.
    QHash<QString, QLineEdit *> made;
    for (QLineEdit *box : group->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        made.insert(box->objectName(), box);
    QWidget *previous = sire ? static_cast<QWidget *>(m_ui->txtHeader) : builtBox(SlotId(SlotId::Side::Sire, 5, 16));
    const int generations = m_document.pedigree().generations();
    for (const SlotId &slot : SlotId::all()) {
        if (!slot.isOn(side))
            continue;
        QLineEdit *box = made.value(slot.name());
        if (!box)
            qFatal("The entry window has no box named %s", qPrintable(slot.name()));
        bindBox(box, slot);
        setTabOrder(previous, box);
        previous = box;
        if (m_names)
            m_names->addBoxes({box});
        enableForGenerations(box, slot, generations);
        showHighlight(box);
        showDetailsOf(box, slot);
    }
    nameSideForAssistiveTools(group);
}

void MainWindow::buildDamSide()
{
    if (builtBox(SlotId(SlotId::Side::Dam, 1, 1)))
        return;
    m_assistiveTools.reset();
    buildSide(SlotId::Side::Dam);
}

void MainWindow::nameSeparators()
{
    // Separators in menu order. The File menu's print group came after the
    // first two, so its separator is Sep3 while the one before Exit stays Sep2.
    const std::pair<QMenu *, QStringList> named[] = {
        {m_ui->mnuFile, {QStringLiteral("mnuFileSep1"), QStringLiteral("mnuFileSep3"), QStringLiteral("mnuFileSep2")}},
        {m_ui->mnuEdit, {QStringLiteral("mnuEditSep1"), QStringLiteral("mnuEditSep2")}},
        {m_ui->mnuTools, {QStringLiteral("mnuToolsSep1")}},
    };
    for (const auto &[menu, names] : named) {
        int n = 0;
        for (QAction *item : menu->actions())
            if (item->isSeparator() && n < names.size())
                item->setObjectName(names.at(n++));
    }
}

void MainWindow::applyMenuImages()
{
    static const char *const imaged[] = {
        "mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFileExportAsHTML", "mnuFileExit",
        "mnuEditUndo", "mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditDelete", "mnuEditSelectAll",
        "mnuToolsColorChampionNameRed", "mnuToolsInsertImage", "mnuHelpShowHelp", "mnuHelpAbout",
        "mnuFileExportAsPDF", "mnuFilePrintPreview", "mnuFilePrint",
        "mnuToolsAnalysis", "mnuToolsHighlightRepeated", "mnuToolsTrialMating", "mnuToolsDogDetails",
        "mnuToolsFillAncestors", "mnuToolsMatingPlanner", "mnuPreferencesBreedingRules", "mnuPreferencesLibraryFolder"};
    // Each picture is named for its item.
    for (const char *name : imaged) {
        auto *item = findChild<QAction *>(QLatin1String(name));
        item->setIcon(lazyIcon(QStringLiteral(":/menu/%1.png").arg(QLatin1String(name))));
    }
}

QList<MenuItems::Binding> MainWindow::ownMenuBindings()
{
    return {
        {MenuIds::EditUndo, [this] { undo(); }},
        {MenuIds::EditCut, [this] { cut(); }},
        {MenuIds::EditCopy, [this] { copy(); }},
        {MenuIds::EditPaste, [this] { paste(); }},
        {MenuIds::EditDelete, [this] { deleteSelection(); }},
        {MenuIds::EditSelectAll, [this] { selectAll(); }},
        {MenuIds::EditSwitchTabs, [this] { switchSides(); }},
        {MenuIds::GenerationsThree, [this] { chooseGenerations(3); }},
        {MenuIds::GenerationsFour, [this] { chooseGenerations(4); }},
        {MenuIds::GenerationsFive, [this] { chooseGenerations(5); }},
        {MenuIds::ToolsColorChampionNameRed, [this] { markChampion(); }},
        {MenuIds::ToolsInsertImage, [this] { insertPicture(); }},
        {MenuIds::ToolsDogDetails, [this] { editDogDetails(); }},
    };
}

void MainWindow::bindMenuItem(const MenuItems::Binding &binding)
{
    auto *item = findChild<QAction *>(binding.objectName);
    if (!item)
        qFatal("The menu has no item named %s", qPrintable(binding.objectName));
    if (m_bound.contains(binding.objectName))
        qFatal("The menu item %s is bound twice", qPrintable(binding.objectName));
    m_bound.append(binding.objectName);
    MenuItems::onClick(item, binding.handler);
    if (item->shortcut().isEmpty())
        return;
    // Every Edit shortcut first runs the Edit menu's own handler.
    const bool editItem = m_ui->mnuEdit->actions().contains(item);
    m_shortcuts->add(item, editItem ? std::function<void()>([this] { refreshEditItems(); }) : nullptr);
}

// --- record and document state ---------------------------------------------

QLineEdit *MainWindow::slotBox(const QString &name)
{
    const std::optional<SlotId> slot = SlotId::parse(name);
    return slot ? boxFor(*slot) : nullptr;
}

QLineEdit *MainWindow::boxFor(const SlotId &slot)
{
    if (slot.isOn(SlotId::Side::Dam))
        buildDamSide();
    return builtBox(slot);
}

void MainWindow::showSlotText(const SlotId &slot, const QString &text)
{
    QLineEdit *box = builtBox(slot);
    if (!box || box->text() == text)
        return;  // the box's own typing, or a side built later with the text
    showTextAsRead(box, text);
}

void MainWindow::showModifiedState(bool modified)
{
    const QString state = modified ? QStringLiteral("Modified") : QStringLiteral("Not Modified");
    if (m_panel0->text() != state)
        m_panel0->setText(state);
}

// A new pedigree shows the sire side.
void MainWindow::showNewPedigree()
{
    m_ui->tsSireDam->setCurrentIndex(0);
    m_ui->grpDam->setEnabled(false);
    m_ui->grpDam->setVisible(false);
    m_ui->grpSire->setEnabled(true);
    m_ui->grpSire->setVisible(true);
}

QAction *MainWindow::menuItem(const QString &objectName) const
{
    auto *item = findChild<QAction *>(objectName);
    if (!item)
        qFatal("The menu has no item named %s", qPrintable(objectName));
    return item;
}

void MainWindow::setMenuItemChecked(const QString &objectName, bool checked)
{
    menuItem(objectName)->setChecked(checked);
}

void MainWindow::shareMenuKeys(QWidget *window, const QStringList &objectNames)
{
    QList<QAction *> items;
    for (const QString &name : objectNames)
        items << menuItem(name);
    m_shortcuts->share(window, items);
}

void MainWindow::setSlotHighlights(const SlotHighlights &highlights)
{
    m_highlights = highlights;
    for (QLineEdit *box : std::as_const(m_boxes))
        if (box)
            showHighlight(box);
}

void MainWindow::showHighlight(QLineEdit *box)
{
    const auto mark = m_highlights.constFind(box->objectName());
    if (mark != m_highlights.cend()) {
        QPalette coloured = box->palette();
        coloured.setColor(QPalette::Base, mark->background);
        // The user's text colour where it reads on the mark (a dark or
        // high-contrast palette may have light text), else black or white.
        coloured.setColor(QPalette::Text, Accessibility::readableOn(mark->background, palette().color(QPalette::Text)));
        box->setPalette(coloured);
        m_boxNotes.insert(box, mark->note);
    } else if (m_boxNotes.remove(box)) {
        box->setPalette(QPalette());  // back to the palette it inherits
    }
    refreshBoxToolTip(box);
}

void MainWindow::setSlotFrames(const QStringList &slotNames)
{
    qDeleteAll(m_frames);
    m_frames.clear();
    bool onSideShown = false;
    const SlotId::Side sideShown = m_ui->tsSireDam->currentIndex() == 1 ? SlotId::Side::Dam : SlotId::Side::Sire;
    for (const QString &name : slotNames)
        if (QLineEdit *box = slotBox(name)) {
            m_frames << new BoxFrame(box);
            onSideShown = onSideShown || SlotId::parse(name).value_or(SlotId()).isOn(sideShown);
        }
    if (!m_frames.isEmpty() && !onSideShown)
        m_ui->tsSireDam->setCurrentIndex(m_ui->tsSireDam->currentIndex() == 1 ? 0 : 1);
}

void MainWindow::showDetails()
{
    for (const SlotId &slot : SlotId::all())
        if (QLineEdit *box = builtBox(slot))
            showDetailsOf(box, slot);
}

void MainWindow::showDetailsOf(QLineEdit *box, const SlotId &slot)
{
    const bool given = !m_document.pedigree().facts(slot).isEmpty();
    if (given && !m_detailsMarks.contains(box))
        m_detailsMarks.insert(box, new DetailsMark(box));
    else if (!given)
        delete m_detailsMarks.take(box);
    refreshBoxToolTip(box);
}

void MainWindow::refreshBoxToolTip(QLineEdit *box)
{
    const std::optional<SlotId> slot = SlotId::parse(box->objectName());
    const QStringList facts = slot ? DogDetails::factLines(m_document.pedigree().facts(*slot)) : QStringList();
    box->setToolTip(boxToolTip(box, facts, m_boxNotes.value(box)));
}

void MainWindow::showHint(const QString &hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    m_panel1->setHint(bar < 0 ? hint : hint.mid(bar + 1));
}

void MainWindow::announceHint(const QString &hint)
{
    showHint(hint);
    if (!m_panel1->hint().isEmpty())
        Accessibility::announce(m_panel1);
}

void MainWindow::focusHeader()
{
    m_ui->txtHeader->setFocus(Qt::OtherFocusReason);
    m_ui->txtHeader->setCursorPosition(m_ui->txtHeader->text().size());
    m_ui->txtHeader->deselect();
}

void MainWindow::setNameSource(Library *library)
{
    delete m_names;
    QList<QLineEdit *> built;
    for (QLineEdit *box : std::as_const(m_boxes))
        if (box)
            built << box;
    m_names = library ? new NameCompletion(built, *library, this) : nullptr;
}

std::optional<SlotId> MainWindow::activeSlot() const
{
    const auto *box = qobject_cast<const QLineEdit *>(m_enteredBox);
    return box ? SlotId::parse(box->objectName()) : std::nullopt;
}

int MainWindow::generationCount() const
{
    if (m_ui->mnuGenerationsThree->isChecked())
        return 3;
    if (m_ui->mnuGenerationsFour->isChecked())
        return 4;
    if (m_ui->mnuGenerationsFive->isChecked())
        return 5;
    return 0;
}

QLineEdit *MainWindow::activeEditBox() const
{
    return qobject_cast<QLineEdit *>(focusWidget());
}

// --- change rule and sides ---------------------------------------------------

void MainWindow::setSideShown(int tab)
{
    if (tab == 1)
        buildDamSide();
    QWidget *shown = tab == 1 ? m_ui->grpDam : m_ui->grpSire;
    QWidget *hidden = tab == 1 ? m_ui->grpSire : m_ui->grpDam;
    QLineEdit *parent = boxFor(SlotId(tab == 1 ? SlotId::Side::Dam : SlotId::Side::Sire, 1, 1));
    shown->setEnabled(true);
    shown->setVisible(true);
    parent->setFocus(Qt::OtherFocusReason);
    parent->setCursorPosition(parent->text().size());
    parent->deselect();
    hidden->setEnabled(false);
    hidden->setVisible(false);
}

void MainWindow::sideTabChanged(int index)
{
    setSideShown(index == 1 ? 1 : 0);
}

void MainWindow::switchSides()
{
    m_ui->txtHeader->setFocus(Qt::OtherFocusReason);
    m_ui->tsSireDam->setCurrentIndex(m_ui->tsSireDam->currentIndex() == 1 ? 0 : 1);
}

// --- window events -----------------------------------------------------------

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        showHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (fileDragEvent(event))
            return true;
        break;
    case QEvent::WindowActivate:
        // Refresh on the first showing and when one of our own boxes closes,
        // not when the user comes back from another program.
        if (!m_leftProgram)
            refreshOnActivation();
        m_leftProgram = false;
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        m_leftProgram = false;
        keepFittingScreen();
        if (m_firstShow)
            m_firstShow();
    }
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closeQuery || m_closeQuery())
        event->accept();
    else
        event->ignore();
}

void MainWindow::settleBox(QLineEdit *box, const SlotId &slot, Qt::FocusReason reason)
{
    Pedigree &pedigree = m_document.pedigree();
    if (m_askingFacts || !pedigree.renamedWithFacts(slot)) {
        pedigree.settle(slot);
        return;
    }
    // Another window or a menu took the focus: the box is still being
    // edited, and the question waits until it is left.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    // Asked once the focus has moved on, not in the middle of its move.
    const QString question = QStringLiteral("Keep the facts of %1 for %2?")
                                 .arg(Markup::withoutTags(pedigree.factsGivenFor(slot)), Markup::withoutTags(box->text()));
    m_askingFacts = true;
    QTimer::singleShot(0, this, [this, box = QPointer<QLineEdit>(box), slot, question] {
        Pedigree &held = m_document.pedigree();
        const bool keep = held.renamedWithFacts(slot)
                          && MessageBox::show(this, question, m_document.applicationTitle(), MessageBox::Question)
                                 == MessageBox::Yes;
        m_askingFacts = false;
        if (keep)
            held.keepFactsForNewName(slot);
        // Back in the box meanwhile: it settles when it is left again.
        if (!box || !box->hasFocus())
            held.settle(slot);
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (fileDragEvent(event))
            return true;
        break;
    case QEvent::FocusOut:
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            showBeginningOnLeave(box, static_cast<QFocusEvent *>(event));
            if (const std::optional<SlotId> slot = SlotId::parse(box->objectName()))
                settleBox(box, *slot, static_cast<QFocusEvent *>(event)->reason());
        }
        break;
    case QEvent::Resize:
    case QEvent::FontChange:
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            refreshBoxToolTip(box);
        break;
    default:
        break;
    }
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched)) {
        // The focus coming back to the box it left (window reactivated, menu
        // closed) is no entering; the activation refresh covers our own windows.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool comingBack = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::MenuBarFocusReason;
        if (!comingBack || watched != m_enteredBox) {
            m_enteredBox = watched;
            refreshOnActivation();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
