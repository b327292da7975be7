#include "Settings.h"

#include "core/Document.h"
#include "core/EditorInterface.h"
#include "core/PedigreeRecord.h"
#include "platform/AppLocations.h"
#include "platform/PathParts.h"
#include "platform/ProfileFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

static const QString kMain = QStringLiteral("MAIN");
static const QString kGenerationKey = QStringLiteral("Menu.Generations.Generation");
static const QString kFastExportKey = QStringLiteral("Menu.Preferences.UseFastExport");
static const QString kFastExport = QStringLiteral("mnuPreferencesUseFastExport");

QString settingsFilePath()
{
    return AppLocations::settingsFilePath(QCoreApplication::applicationDirPath(),
                                          PathParts::fileName(QCoreApplication::applicationFilePath()));
}

SettingsCommands::SettingsCommands(EditorInterface &editor, QString path) : m_editor(editor), m_path(std::move(path))
{
}

void SettingsCommands::LoadSettings()
{
    if (!QFileInfo(m_path).isFile())
        return;
    const ProfileFile file(m_path);
    m_editor.record().setGenerations(
        Slots::generationsFromText(file.readString(kMain, kGenerationKey, QStringLiteral("5"))));
    if (file.readString(kMain, kFastExportKey, QStringLiteral("0")) == QLatin1String("1"))
        m_editor.triggerMenuItem(kFastExport);
}

SafeWrite::Result SettingsCommands::SaveSettings()
{
    if (!m_editor.document().settingsChanged())
        return {};
    ProfileFile file(m_path);
    const int generations = m_editor.record().generations();
    QList<ProfileFile::Entry> entries;
    if (generations != 0)
        entries.append({kGenerationKey, QString::number(generations)});
    entries.append({kFastExportKey, m_editor.isMenuItemChecked(kFastExport) ? QStringLiteral("1") : QStringLiteral("0")});
    file.writeStrings(kMain, entries);
    // The configuration folder may not exist yet; a failure shows in save().
    QDir().mkpath(PathParts::directory(file.path()));
    return file.save();
}
