#include "Document.h"

#include "platform/Product.h"

Document::Document(QObject *parent) : QObject(parent)
{
    connect(&m_pedigree, &Pedigree::textChanged, this, &Document::noteEdit);
    connect(&m_pedigree, &Pedigree::detailsChanged, this, &Document::noteEdit);
    connect(&m_pedigree, &Pedigree::generationsSet, this, &Document::notePreferenceChosen);
    connect(&m_pedigree, &Pedigree::generationsChanged, this, &Document::contentChanged);
}

void Document::noteEdit()
{
    emit contentChanged();
    if (!isLoading())
        setModified(true);
}

void Document::clear()
{
    m_pedigree.clear();
    setModified(false);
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
    setFile(QStringLiteral("New Pedigree ") + QString::number(m_untitledCount), QString());
}

void Document::setModified(bool modified)
{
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
