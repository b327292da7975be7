/*
 * Sets up the entry window and routes its events. The constructor fixes the window size and builds
 * the sire/dam tab bar. It registers every slot box in record order, giving each the validator,
 * the event filter and the change signal, and only then makes the WindowPedigree record from the
 * window. After that it adds the status panels, menu icons and menu handlers, and runs FormCreate
 * last. Focus, activation and show events lead to FormControlActivate and FormShow, with
 * m_leftProgram and m_enteredBox telling a real entry from the focus coming back. The global
 * frmMain points at the live window until it is destroyed.
 */
#include "TfrmMain.h"
#include "ui_TfrmMain.h"

#include "BoxTextValidator.h"
#include "LazyIcon.h"
#include "WindowPedigree.h"
#include "platform/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>

#include <climits>

TfrmMain *frmMain = nullptr;

// Q_INIT_RESOURCE has to be called from a function outside any namespace. It registers the
// compiled-in resources so that the ":/icons" and ":/menu" paths resolve.
static void initResources()
{
    Q_INIT_RESOURCE(brindlewick);
}

// The design's fonts are Windows fonts; use the closest free ones.
static void useLookAlikeFonts()
{
    // Font substitutions are process-wide, so the static flag keeps a second window from adding
    // the same look-alikes again.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList lookAlikes{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), lookAlikes);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), lookAlikes);
}

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(new Ui::TfrmMain)
{
    initResources();
    useLookAlikeFonts();
    frmMain = this;
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/brindlewick.png")));

    // The area below the menu bar is 574 by 520 and never changes: the
    // central area 501 high, the status bar 19.
    ui->sbMain->setFixedHeight(19);
    // The menu bar's own size hint plus 520 keeps the area below it at the designed size, however
    // tall the platform draws the menu bar.
    setFixedSize(574, ui->mnuMain->sizeHint().height() + 520);

    // The silver side watermarks are 84 pixels high; a wider look-alike font
    // is narrowed until the word fits its corner.
    for (QLabel *mark : {ui->lblNoticeSire, ui->lblNoticeDam}) {
        QPalette silver = mark->palette();
        silver.setColor(QPalette::WindowText, QColor(192, 192, 192));
        mark->setPalette(silver);
        QFont big = mark->font();
        big.setPixelSize(84);
        // Each pass measures the word with the spacing left by the pass before, then tries the
        // next one: 100%, 95%, 90% and so on. It stops once the word fits the label's width or
        // after 55% has been set, so a word too wide even then stays at 55%.
        for (int spacing = 100; spacing > 50 && QFontMetrics(big).horizontalAdvance(mark->text()) > mark->width();
             spacing -= 5)
            big.setLetterSpacing(QFont::PercentageSpacing, spacing);
        mark->setFont(big);
    }

    ui->tsSireDam->setShape(QTabBar::RoundedWest);
    ui->tsSireDam->setDrawBase(false);
    ui->tsSireDam->setUsesScrollButtons(false);
    ui->tsSireDam->setExpanding(false);
    ui->tsSireDam->addTab(QStringLiteral("  Edit Sire Information  "));
    ui->tsSireDam->addTab(QStringLiteral("  Edit Dam Information  "));
    ui->tsSireDam->setCurrentIndex(0);
    ui->tsSireDam->setToolTip(QStringLiteral("Ctrl + Tab will also change the active tab."));
    ui->tsSireDam->setStatusTip(ui->tsSireDam->toolTip());
    connect(ui->tsSireDam, &QTabBar::currentChanged, this, &TfrmMain::tsSireDamChange);

    auto *validator = new BoxTextValidator(this);
    // m_boxes keeps the order of Slots::recordOrder, which slotBoxes reports. INT_MAX lifts
    // QLineEdit's default length limit. The window itself filters each box's events so that
    // FocusIn can count as entering.
    for (const QString &name : Slots::recordOrder()) {
        auto *box = findChild<QLineEdit *>(name);
        Q_ASSERT(box);
        box->setMaxLength(INT_MAX);  // no limit on a slot's length
        box->setValidator(validator);
        box->installEventFilter(this);
        // Every text change reaches FileChange, including those made by code while a file loads;
        // only loadingGuard keeps such changes from marking the document modified.
        connect(box, &QLineEdit::textChanged, this, &TfrmMain::FileChange);
        m_boxes.append(box);
        m_boxByName.insert(name, box);
    }
    m_record = std::make_unique<WindowPedigree>(*this);

    m_panel0 = new QLabel(ui->sbMain);
    m_panel0->setObjectName(QStringLiteral("sbMainPanel0"));
    m_panel0->setFixedWidth(90);
    m_panel0->setAlignment(Qt::AlignCenter);
    m_panel1 = new QLabel(ui->sbMain);
    m_panel1->setObjectName(QStringLiteral("sbMainPanel1"));
    ui->sbMain->addPermanentWidget(m_panel0);
    // Panel 0 holds the state text that modifiedState and isModified read back; panel 1 takes all
    // the remaining width.
    ui->sbMain->addPermanentWidget(m_panel1, 1);

    nameSeparators();
    applyMenuImages();
    wireMenus();

    // Any state other than active, such as inactive or hidden, counts as leaving the program, so
    // the next WindowActivate skips the refresh.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            m_leftProgram = true;
    });

    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // The global is cleared only while it still points at this window, so a newer TfrmMain keeps
    // its pointer.
    if (frmMain == this)
        frmMain = nullptr;
    delete ui;
}

void TfrmMain::nameSeparators()
{
    // Separators are numbered per menu, giving names such as "mnuFileSep1" and "mnuFileSep2", so
    // each can be found by its object name.
    const QList<QMenu *> menus = {ui->mnuFile, ui->mnuEdit};
    for (QMenu *menu : menus) {
        int n = 0;
        for (QAction *item : menu->actions())
            if (item->isSeparator())
                item->setObjectName(menu->objectName() + QStringLiteral("Sep") + QString::number(++n));
    }
}

void TfrmMain::applyMenuImages()
{
    static const char *const imaged[] = {
        "mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFileExportAsHTML", "mnuFileExit",
        "mnuEditUndo", "mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditDelete", "mnuEditSelectAll",
        "mnuToolsColorChampionNameRed", "mnuToolsInsertImage", "mnuHelpShowHelp", "mnuHelpAbout"};
    // 16 is the number of names in imaged. The index is also the file number, zero-padded to two
    // digits: index 3 loads ":/menu/03.png" and is stored as the imageIndex property.
    for (int index = 0; index < 16; ++index) {
        auto *item = findChild<QAction *>(QLatin1String(imaged[index]));
        item->setIcon(lazyIcon(QStringLiteral(":/menu/%1.png").arg(index, 2, 10, QLatin1Char('0'))));
        item->setProperty("imageIndex", index);
    }
}

void TfrmMain::wireMenus()
{
    const std::pair<QAction *, void (TfrmMain::*)()> handlers[] = {
        {ui->mnuFileNew, &TfrmMain::mnuFileNewClick},
        {ui->mnuFileOpen, &TfrmMain::mnuFileOpenClick},
        {ui->mnuFileSave, &TfrmMain::mnuFileSaveClick},
        {ui->mnuFileSaveAs, &TfrmMain::mnuFileSaveAsClick},
        {ui->mnuFileExportAsHTML, &TfrmMain::mnuFileExportAsHTMLClick},
        {ui->mnuFileExit, &TfrmMain::mnuFileExitClick},
        {ui->mnuEditUndo, &TfrmMain::mnuEditUndoClick},
        {ui->mnuEditCut, &TfrmMain::mnuEditCutClick},
        {ui->mnuEditCopy, &TfrmMain::mnuEditCopyClick},
        {ui->mnuEditPaste, &TfrmMain::mnuEditPasteClick},
        {ui->mnuEditDelete, &TfrmMain::mnuEditDeleteClick},
        {ui->mnuEditSelectAll, &TfrmMain::mnuEditSelectAllClick},
        {ui->mnuEditSwitchTabs, &TfrmMain::mnuEditSwitchTabsClick},
        {ui->mnuGenerationsThree, &TfrmMain::mnuGenerationsThreeClick},
        {ui->mnuGenerationsFour, &TfrmMain::mnuGenerationsFourClick},
        {ui->mnuGenerationsFive, &TfrmMain::mnuGenerationsFiveClick},
        {ui->mnuToolsColorChampionNameRed, &TfrmMain::mnuToolsColorChampionNameRedClick},
        {ui->mnuToolsInsertImage, &TfrmMain::mnuToolsInsertImageClick},
        {ui->mnuPreferencesUseFastExport, &TfrmMain::mnuPreferencesUseFastExportClick},
        {ui->mnuHelpShowHelp, &TfrmMain::mnuHelpShowHelpClick},
        {ui->mnuHelpAbout, &TfrmMain::mnuHelpAboutClick},
    };
    m_shortcuts = new MenuItems::ShortcutDispatch(this);
    for (const auto &[item, handler] : handlers) {
        // Copying handler into the capture is needed because a structured binding cannot be
        // captured directly before C++20.
        MenuItems::onClick(item, [this, handler = handler]() { (this->*handler)(); });
        if (item->shortcut().isEmpty())
            continue;
        // Every Edit shortcut first runs the Edit menu's own handler.
        const bool editItem = ui->mnuEdit->actions().contains(item);
        // Items without a shortcut are reached only through their menu. Items with one go to the
        // dispatcher; Edit items get mnuEditClick as a first step, the same refresh that opening
        // the Edit menu runs.
        m_shortcuts->add(item, editItem ? std::function<void()>([this] { mnuEditClick(); }) : nullptr);
    }
    connect(ui->mnuEdit, &QMenu::aboutToShow, this, &TfrmMain::mnuEditClick);
}

// --- record and document state ---------------------------------------------

PedigreeRecord &TfrmMain::record()
{
    return *m_record;
}

QLineEdit *TfrmMain::slotBox(const QString &name) const
{
    return m_boxByName.value(name);
}

QString TfrmMain::modifiedState() const
{
    return m_panel0->text();
}

void TfrmMain::setModifiedState(const QString &state)
{
    // Setting the text only when it differs avoids a panel update on every keystroke of an already
    // modified document.
    if (m_panel0->text() != state)
        m_panel0->setText(state);
}

QLabel *TfrmMain::statusPanel(int index) const
{
    return index == 0 ? m_panel0 : m_panel1;
}

void TfrmMain::setTitle(const QString &pedigreeName)
{
    // A pedigree named "Litter 3" gives the caption "Brindlewick v4.0 - [Litter 3]", which also
    // becomes the application title.
    const QString title = QStringLiteral("Brindlewick v4.0 - [") + pedigreeName + QLatin1Char(']');
    setWindowTitle(title);
    setApplicationTitle(title);
}

void TfrmMain::focusHeaderAtEnd()
{
    ui->txtHeader->setFocus(Qt::OtherFocusReason);
    ui->txtHeader->setCursorPosition(ui->txtHeader->text().size());
    ui->txtHeader->deselect();
}

int TfrmMain::generationCount() const
{
    // The items are checked in the order 3, 4, 5, so the first ticked one wins; with none ticked
    // the count is 0.
    if (ui->mnuGenerationsThree->isChecked())
        return 3;
    if (ui->mnuGenerationsFour->isChecked())
        return 4;
    if (ui->mnuGenerationsFive->isChecked())
        return 5;
    return 0;
}

QLineEdit *TfrmMain::activeEditBox() const
{
    return qobject_cast<QLineEdit *>(focusWidget());
}

// --- change rule and sides ---------------------------------------------------

void TfrmMain::FileChange()
{
    if (loadingGuard)
        return;
    refreshEditItemsOnChange();
    setModifiedState(QStringLiteral("Modified"));
}

void TfrmMain::setSideShown(int tab)
{
    // Any tab other than 1 shows the sire side. The shown group is enabled and made visible before
    // the focus goes to its first parent box, and the other group is disabled only after the focus
    // has moved.
    QWidget *shown = tab == 1 ? static_cast<QWidget *>(ui->grpDam) : ui->grpSire;
    QWidget *hidden = tab == 1 ? static_cast<QWidget *>(ui->grpSire) : ui->grpDam;
    QLineEdit *parent = slotBox(tab == 1 ? QStringLiteral("DamP1") : QStringLiteral("SireP1"));
    shown->setEnabled(true);
    shown->setVisible(true);
    parent->setFocus(Qt::OtherFocusReason);
    parent->setCursorPosition(parent->text().size());
    parent->deselect();
    hidden->setEnabled(false);
    hidden->setVisible(false);
}

void TfrmMain::tsSireDamChange(int index)
{
    setSideShown(index == 1 ? 1 : 0);
}

void TfrmMain::mnuEditSwitchTabsClick()
{
    // The header takes the focus before the tab changes; setSideShown, reached through
    // currentChanged, then moves it to the new side's first parent box.
    ui->txtHeader->setFocus(Qt::OtherFocusReason);
    ui->tsSireDam->setCurrentIndex(ui->tsSireDam->currentIndex() == 1 ? 0 : 1);
}

// --- window events -----------------------------------------------------------

bool TfrmMain::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // Status tips from any widget go to ShowStatusHint rather than to the status bar's default
        // message, and the event is consumed.
        ShowStatusHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    case QEvent::WindowActivate:
        // Refresh on the first showing and when one of our own boxes closes,
        // not when the user comes back from another program.
        if (!m_leftProgram)
            FormControlActivate();
        m_leftProgram = false;
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    // Only the first showing runs FormShow; later shows, such as after a restore, skip it.
    if (!m_shown) {
        m_shown = true;
        m_leftProgram = false;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery's answer alone decides whether the window closes or stays open.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched)) {
        // The focus coming back to the box it left (window reactivated, menu
        // closed) is no entering; the activation refresh covers our own windows.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Tabbing from SireP1 into SireP2 counts as entering. The focus returning to SireP2 after
        // a menu closes does not, unless another box was entered in between.
        const bool comingBack = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::MenuBarFocusReason;
        if (!comingBack || watched != m_enteredBox) {
            m_enteredBox = watched;
            FormControlActivate();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
