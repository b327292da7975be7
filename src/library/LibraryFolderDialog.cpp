/*
 * Lets the user pick one of three library kinds with radio buttons, plus a text box and Browse
 * that are enabled only for the chosen-folder option. The constructor labels the options from
 * LibraryChoice::caption, wires that option's toggling to enableFolder, and starts from the
 * default choice. Callers set the choice, browse start and in-use text before running the dialog,
 * then read choice() after acceptance. Typed text becomes a whole path through typedFolder, and
 * accept() keeps the dialog open while a chosen folder is empty or not an existing directory.
 */
#include "library/LibraryFolderDialog.h"

#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include "ui_LibraryFolderDialog.h"

#include <QDir>
#include <QFileInfo>

LibraryFolderDialog::LibraryFolderDialog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::LibraryFolderDialog>())
{
    m_ui->setupUi(this);
    m_ui->optLibraryOpenFolder->setText(LibraryChoice::caption(LibraryChoice::Kind::OpenPedigreeFolder));
    m_ui->optLibraryThisFolder->setText(LibraryChoice::caption(LibraryChoice::Kind::ChosenFolder));
    m_ui->optLibraryNone->setText(LibraryChoice::caption(LibraryChoice::Kind::NoLibrary));
    connect(m_ui->optLibraryThisFolder, &QRadioButton::toggled, this, &LibraryFolderDialog::enableFolder);
    connect(m_ui->cmdLibraryBrowse, &QPushButton::clicked, this, &LibraryFolderDialog::browse);
    connect(m_ui->btnLibraryFolder, &QDialogButtonBox::accepted, this, &LibraryFolderDialog::accept);
    connect(m_ui->btnLibraryFolder, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Starting from the default checks the open-folder option, so one option is checked and the
    // box is disabled even if setChoice is never called.
    setChoice(LibraryChoice());
}

LibraryFolderDialog::~LibraryFolderDialog() = default;

void LibraryFolderDialog::setChoice(const LibraryChoice &choice)
{
    QRadioButton *option = m_ui->optLibraryOpenFolder;
    if (choice.kind == LibraryChoice::Kind::ChosenFolder)
        option = m_ui->optLibraryThisFolder;
    else if (choice.kind == LibraryChoice::Kind::NoLibrary)
        option = m_ui->optLibraryNone;
    option->setChecked(true);
    m_ui->txtLibraryFolder->setText(QDir::toNativeSeparators(choice.folder));
    // Called directly because toggled fires only when the chosen-folder option changes state,
    // which may not happen here.
    enableFolder();
    option->setFocus();
}

void LibraryFolderDialog::setInUse(const QString &text)
{
    m_ui->lblFolderInUse->setText(QStringLiteral("In use now: ") + text);
}

LibraryChoice LibraryFolderDialog::choice() const
{
    // A default LibraryChoice already has the open-folder kind, so that option needs no branch.
    LibraryChoice choice;
    if (m_ui->optLibraryThisFolder->isChecked()) {
        choice.kind = LibraryChoice::Kind::ChosenFolder;
        choice.folder = typedFolder();
    } else if (m_ui->optLibraryNone->isChecked()) {
        choice.kind = LibraryChoice::Kind::NoLibrary;
    }
    return choice;
}

QString LibraryFolderDialog::typedFolder() const
{
    QString text = QDir::fromNativeSeparators(m_ui->txtLibraryFolder->text().trimmed());
    if (text.isEmpty())
        return text;
    // Example: "~/dogs/" becomes the home path plus "/dogs/", and cleanPath then drops the
    // trailing slash.
    if (text == QLatin1String("~"))
        text = QDir::homePath();
    else if (text.startsWith(QLatin1String("~/")))
        text = QDir::homePath() + text.mid(1);
    // absoluteFilePath leaves an absolute path alone and resolves a relative one like "kennel"
    // against the home folder.
    return QDir::cleanPath(QDir::home().absoluteFilePath(text));
}

void LibraryFolderDialog::accept()
{
    // Only a chosen folder is checked; the other two kinds close at once.
    if (m_ui->optLibraryThisFolder->isChecked()) {
        const QString folder = typedFolder();
        QString problem;
        if (folder.isEmpty())
            problem = QStringLiteral("Type the library's folder, or choose it with Browse.");
        else if (!QFileInfo(folder).isDir())
            problem = QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(folder));
        if (!problem.isEmpty()) {
            MessageBox::error(this, problem, windowTitle());
            m_ui->txtLibraryFolder->setFocus();
            m_ui->txtLibraryFolder->selectAll();
            return;
        }
    }
    QDialog::accept();
}

void LibraryFolderDialog::enableFolder()
{
    const bool chosen = m_ui->optLibraryThisFolder->isChecked();
    m_ui->txtLibraryFolder->setEnabled(chosen);
    m_ui->cmdLibraryBrowse->setEnabled(chosen);
}

void LibraryFolderDialog::browse()
{
    const QString typed = typedFolder();
    // Browse starts at the typed folder when it exists, else at the caller's start folder.
    const QString start = !typed.isEmpty() && QFileInfo(typed).isDir() ? typed : m_browseStart;
    const QString folder =
        FileDialog::getExistingFolder(this, QStringLiteral("Choosing the Library Folder - Brindlewick"), start);
    // An empty result leaves the box as it was.
    if (folder.isEmpty())
        return;
    m_ui->txtLibraryFolder->setText(QDir::toNativeSeparators(QDir::cleanPath(folder)));
    m_ui->txtLibraryFolder->setFocus();
}
