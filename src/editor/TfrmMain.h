#pragma once
#include <QHash>
#include <QMainWindow>
#include <memory>

#include "PedigreeRecord.h"
#include "files/FileEncoding.h"

class QAction;
class QLabel;
class QLineEdit;
namespace Ui { class TfrmMain; }
namespace MenuItems { class ShortcutDispatch; }

// The entry window. It holds the pedigree in its 63 boxes and carries the
// document state; the menu handlers of every subsystem are its members.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    Ui::TfrmMain *ui;

    // --- the pedigree record held by the window ---------------------------
    PedigreeRecord &record();
    QLineEdit *slotBox(const QString &name) const;   // nullptr for an unknown name
    const QList<QLineEdit *> &slotBoxes() const { return m_boxes; }  // record order

    // --- document state ---------------------------------------------------
    QString currentPedigreeName;
    QString currentPedigreePath;
    // How the pedigree's file is stored: Save and Save As write it back so.
    // A new pedigree, or one read from a file without a mark, is Ansi.
    FileEncoding::Encoding currentPedigreeEncoding = FileEncoding::Encoding::Ansi;
    bool loadingGuard = false;
    qint32 newPedigreeCounter = 0;
    quint8 settingsChanged = 0;
    QString helpPagePath;

    QString modifiedState() const;                    // text of status panel 0
    void setModifiedState(const QString &state);
    bool isModified() const { return modifiedState() == QLatin1String("Modified"); }
    // Caption of the window and title of the application, from the name.
    void setTitle(const QString &pedigreeName);
    // Counts one more untitled pedigree and makes it the document:
    // "New Pedigree N", no file, the title to match.
    void takeNextUntitledName();
    // Gives the focus to the header, caret after its last character.
    void focusHeaderAtEnd();
    // The generation count of the ticked Generations item (3, 4, 5; 0 if none).
    int generationCount() const;
    QLabel *statusPanel(int index) const;

    // --- operations -------------------------------------------------------
    void SetGenerations(int count);

    // --- handlers ---------------------------------------------------------
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormControlActivate();
    void FileChange();
    void tsSireDamChange(int index);
    void ShowStatusHint(const QString &hint);

    void mnuFileNewClick();
    void mnuFileOpenClick();
    void mnuFileSaveClick();
    void mnuFileSaveAsClick();
    void mnuFileExportAsHTMLClick();
    // Writes the page to target, or shows the export error box.
    void exportTo(const QString &target);
    void mnuFileExitClick();

    void mnuEditClick();
    void mnuEditUndoClick();
    void mnuEditCutClick();
    void mnuEditCopyClick();
    void mnuEditPasteClick();
    void mnuEditDeleteClick();
    void mnuEditSelectAllClick();
    void mnuEditSwitchTabsClick();

    void mnuGenerationsThreeClick();
    void mnuGenerationsFourClick();
    void mnuGenerationsFiveClick();

    void mnuToolsColorChampionNameRedClick();
    void mnuToolsInsertImageClick();

    void mnuPreferencesUseFastExportClick();

    void mnuHelpShowHelpClick();
    void mnuHelpAboutClick();

    // The focus widget when it is a line edit, else nullptr.
    QLineEdit *activeEditBox() const;
    // The Edit-menu refresh that a change of a box's text runs.
    void refreshEditItemsOnChange();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireMenus();
    void nameSeparators();
    void applyMenuImages();
    void setSideShown(int tab);

    std::unique_ptr<PedigreeRecord> m_record;
    QList<QLineEdit *> m_boxes;
    QHash<QString, QLineEdit *> m_boxByName;
    QLabel *m_panel0 = nullptr;
    QLabel *m_panel1 = nullptr;
    MenuItems::ShortcutDispatch *m_shortcuts = nullptr;
    bool m_shown = false;
    bool m_leftProgram = false;
    QObject *m_enteredBox = nullptr;  // the box last entered
};

// The one entry window of the running program (set while a TfrmMain lives).
extern TfrmMain *frmMain;

// The application's title: "Brindlewick" until the first pedigree is
// started or opened, then the window title.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// Free operations on the entry window.
void ClearPedigree();
void NewPedigree();
