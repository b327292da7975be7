/*
 * Ties the Pedigree's signals to the document's bookkeeping. Edits of a text or the details raise
 * an edit counter and contentChanged, and outside loading they mark the document modified. A
 * chosen generation count marks the settings changed, and a changed count drops the pending undo.
 * UndoableChange snapshots the pedigree when built; when it ends having moved the edit counter, it
 * stores that snapshot as the single step undoChange() can restore.
 */
#include "Document.h"

#include "platform/Product.h"

Document::Document(QObject *parent) : QObject(parent)
{
    connect(&m_pedigree, &Pedigree::textChanged, this, &Document::noteEdit);
    connect(&m_pedigree, &Pedigree::detailsChanged, this, &Document::noteEdit);
    connect(&m_pedigree, &Pedigree::generationsSet, this, &Document::notePreferenceChosen);
    connect(&m_pedigree, &Pedigree::generationsChanged, this, &Document::contentChanged);
    connect(&m_pedigree, &Pedigree::generationsChanged, this, &Document::forgetUndo);
}

void Document::noteEdit()
{
    // The counter rises even while loading or undoing; UndoableChange compares it to tell whether
    // its command changed anything.
    ++m_edits;
    emit contentChanged();
    // During undoChange() the restore's own edits must neither drop the undo nor mark the document
    // modified; undoChange() sets the modified state itself.
    if (m_undoing)
        return;
    // An edit outside a command makes the stored change no longer the latest, so it is forgotten;
    // edits inside an UndoableChange belong to the command.
    if (!m_inChange)
        forgetUndo();
    if (!isLoading())
        setModified(true);
}

void Document::clear()
{
    m_pedigree.clear();
    forgetUndo();
    setModified(false);
}

// --- a command's change taken back whole -----------------------------------

Document::UndoableChange::UndoableChange(Document &document)
    : m_document(document),
      m_before(document.m_pedigree.save()),
      m_modifiedBefore(document.m_modified),
      m_editsBefore(document.m_edits)
{
    m_document.m_inChange = true;
}

Document::UndoableChange::~UndoableChange()
{
    m_document.m_inChange = false;
    // A command that changed nothing leaves the last change to take back as it was.
    if (m_document.m_edits == m_editsBefore)
        return;
    // Only one step is kept: each new change replaces the previous one.
    m_document.m_undo = Undo{m_before, m_modifiedBefore};
    emit m_document.undoableChangeChanged();
}

void Document::forgetUndo()
{
    if (!m_undo)
        return;
    m_undo.reset();
    emit undoableChangeChanged();
}

void Document::undoChange()
{
    if (!m_undo)
        return;
    // The undo is copied and cleared before restoring, so the restore sees no undo pending.
    const Undo undo = *m_undo;
    m_undo.reset();
    m_undoing = true;
    m_pedigree.restore(undo.pedigree);
    m_undoing = false;
    setModified(undo.modified);
    emit undoableChangeChanged();
}

void Document::startNew()
{
    const LoadingGuard loading(*this);
    clear();
    takeNextUntitledName();
    emit newPedigreeStarted();
}

void Document::notePreferenceChosen()
{
    if (!isLoading())
        m_settingsChanged = true;
}

void Document::setFile(const QString &name, const QString &folder)
{
    m_folder = folder;
    m_name = name;
    emit nameChanged(m_name);
}

void Document::takeNextUntitledName()
{
    ++m_untitledCount;
    // The third call gives "New Pedigree 3" with an empty folder, so hasFile() is false.
    setFile(QStringLiteral("New Pedigree ") + QString::number(m_untitledCount), QString());
}

void Document::setModified(bool modified)
{
    // Once the change is saved, taking it back leaves the pedigree unlike its file.
    if (!modified && m_undo)
        m_undo->modified = true;
    // m_modifiedKnown makes the very first call emit even when the value equals the initial false.
    if (m_modifiedKnown && m_modified == modified)
        return;
    m_modifiedKnown = true;
    m_modified = modified;
    emit modifiedChanged(m_modified);
}

QString Document::title() const
{
    return Product::titleVersion() + QStringLiteral(" - [") + m_name + QLatin1Char(']');
}

QString Document::applicationTitle() const
{
    return m_name.isEmpty() ? Product::title() : title();
}
