/*
 * Reads and writes the program's preferences as keys of one profile section. load() applies the
 * stored generation count, the two ticked preferences and the breeding rules to the Document's
 * pedigree and to Preferences. save() writes them back, but only when the Document reports a
 * settings change during the run. Both paths come from AppLocations, built from the executable's
 * folder and file name, and sourcePath() decides which file is read.
 */
#include "Settings.h"

#include "analysis/BreedingRules.h"
#include "core/Document.h"
#include "core/Preferences.h"
#include "platform/AppLocations.h"
#include "platform/PathParts.h"
#include "platform/ProfileFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

// Every key lives in this one section; load() and save() must use the same key strings, or a saved
// value would never be read back.
static const QString kMain = QStringLiteral("MAIN");
static const QString kGenerationKey = QStringLiteral("Menu.Generations.Generation");
static const QString kFastExportKey = QStringLiteral("Menu.Preferences.UseFastExport");
static const QString kHighlightKey = QStringLiteral("Menu.Tools.HighlightRepeated");
static const QString kRuleSetKey = QStringLiteral("Menu.Preferences.BreedingRules");
static const QString kCoiLimitKey = QStringLiteral("Menu.Preferences.CoiLimit");
static const QString kAvkFloorKey = QStringLiteral("Menu.Preferences.AvkFloor");
static const QString kClosestKey = QStringLiteral("Menu.Preferences.Closest");

static AppLocations::SettingsFiles programSettingsFiles()
{
    return AppLocations::settingsFiles(QCoreApplication::applicationDirPath(),
                                       PathParts::fileName(QCoreApplication::applicationFilePath()));
}

QString settingsFilePath()
{
    return programSettingsFiles().path;
}

QString settingsCarryOverPath()
{
    return programSettingsFiles().carryOver;
}

SettingsCommands::SettingsCommands(Document &document, Preferences &preferences, QString path, QString carryOver)
    : m_document(document), m_preferences(preferences), m_path(std::move(path)), m_carryOver(std::move(carryOver))
{
}

// The file the settings are read from: the settings file, or while nothing
// stands there the one to carry over.
QString SettingsCommands::sourcePath() const
{
    // With a carry-over file known and no settings file yet, the carry-over is read; after the
    // first save() the settings file exists, so the carry-over is no longer consulted.
    return !m_carryOver.isEmpty() && !QFileInfo::exists(m_path) ? m_carryOver : m_path;
}

void SettingsCommands::load()
{
    const QString source = sourcePath();
    // A missing source, or a folder standing at its path, leaves the pedigree and the preferences
    // as they were.
    if (!QFileInfo(source).isFile())
        return;
    const ProfileFile file(source);
    m_document.pedigree().setGenerations(
        Slots::generationsFromText(file.readString(kMain, kGenerationKey, QStringLiteral("5"))));
    // Each ticked preference is chosen once, as the user would.
    const auto ticked = [&file](const QString &key) {
        // Only the exact text "1" counts as ticked; an absent key gives "0", so false.
        return file.readString(kMain, key, QStringLiteral("0")) == QLatin1String("1");
    };
    // A key that is not ticked calls nothing, so the preference keeps its current value rather
    // than being switched off.
    if (ticked(kFastExportKey))
        m_preferences.setFastExport(true);
    if (ticked(kHighlightKey))
        m_preferences.setHighlightRepeated(true);
    // A file from before the breeding rules has none of their keys: no rules.
    const QStringList rules = file.readStrings(kMain, {kRuleSetKey, kCoiLimitKey, kAvkFloorKey, kClosestKey},
                                               QStringLiteral("0"));
    // The indexes follow the order of the key list passed to readStrings: rule set, COI limit, AVK
    // floor, closest.
    BreedingRules::Choice choice;
    choice.ruleSet = BreedingRules::ruleSetFromText(rules.at(0));
    choice.coiLimit = BreedingRules::coiLimitFromText(rules.at(1));
    choice.avkFloor = BreedingRules::avkFloorFromText(rules.at(2));
    choice.closest = BreedingRules::closestFromText(rules.at(3));
    m_preferences.setBreedingRules(choice);
}

FileResult SettingsCommands::save()
{
    // With no preference chosen during the run, the file is not touched and a default FileResult
    // is returned.
    if (!m_document.settingsChanged())
        return {};
    ProfileFile file(m_path);
    // A carried-over file's other lines come along into the new one.
    const QString source = sourcePath();
    if (source != m_path)
        file.setContent(ProfileFile(source).content());
    // These texts match what ticked() in load() accepts.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QList<ProfileFile::Entry> entries;
    entries.append({kGenerationKey, QString::number(m_document.pedigree().generations())});
    entries.append({kFastExportKey, flag(m_preferences.fastExport())});
    entries.append({kHighlightKey, flag(m_preferences.highlightRepeated())});
    const BreedingRules::Choice &rules = m_preferences.breedingRules();
    entries.append({kRuleSetKey, QString::number(rules.ruleSet)});
    // The COI limit goes through coiLimitText, the text form that coiLimitFromText reads back; the
    // other rule values are written as plain numbers.
    entries.append({kCoiLimitKey, BreedingRules::coiLimitText(rules.coiLimit)});
    entries.append({kAvkFloorKey, QString::number(rules.avkFloor)});
    entries.append({kClosestKey, QString::number(rules.closest)});
    file.writeStrings(kMain, entries);
    // The configuration folder may not exist yet; a failure shows in save().
    QDir().mkpath(PathParts::directory(file.path()));
    return file.save();
}
