#include "Settings.h"

#include "editor/TfrmMain.h"
#include "platform/AppLocations.h"
#include "platform/PathParts.h"
#include "platform/ProfileFile.h"
#include "ui_TfrmMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

static const QString kMain = QStringLiteral("MAIN");
static const QString kGenerationKey = QStringLiteral("Menu.Generations.Generation");
static const QString kFastExportKey = QStringLiteral("Menu.Preferences.UseFastExport");

QString settingsFilePath()
{
    return AppLocations::settingsFilePath(QCoreApplication::applicationDirPath(),
                                          PathParts::fileName(QCoreApplication::applicationFilePath()));
}

void LoadSettings()
{
    if (!frmMain)
        return;
    const QString path = settingsFilePath();
    if (!QFileInfo(path).isFile())
        return;
    const ProfileFile file(path);
    // Applied by clicking the menu items, as the user's choice would be.
    frmMain->record().setGenerations(
        Slots::generationsFromText(file.readString(kMain, kGenerationKey, QStringLiteral("5"))));
    if (file.readString(kMain, kFastExportKey, QStringLiteral("0")) == QLatin1String("1"))
        frmMain->ui->mnuPreferencesUseFastExport->trigger();
}

void SaveSettings()
{
    if (!frmMain || frmMain->settingsChanged != 1)
        return;
    ProfileFile file(settingsFilePath());
    const int generations = frmMain->generationCount();
    QList<ProfileFile::Entry> entries;
    if (generations != 0)
        entries.append({kGenerationKey, QString::number(generations)});
    entries.append({kFastExportKey, frmMain->ui->mnuPreferencesUseFastExport->isChecked() ? QStringLiteral("1")
                                                                                          : QStringLiteral("0")});
    file.writeStrings(kMain, entries);
    // The configuration folder may not exist yet; a failure shows in save().
    QDir().mkpath(PathParts::directory(file.path()));
    // Throws "Unable to write to <path>" when the file cannot be written.
    file.save();
}
