#pragma once
#include <QString>

// Where the program finds its settings file and its help page. A program
// installed with its shared data (<program folder>/../share/brindlewick, as
// the package and an install make it) keeps each user's settings in that
// user's configuration folder; a build folder or a portable folder keeps them
// beside the program.
namespace AppLocations {
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config (a relative value is ignored).
QString configFolder();

// programDir + "/../share/brindlewick" with the ".." resolved; the program
// counts as installed when that folder exists.
QString sharedDataFolder(const QString &programDir);

// The settings file, named after the program: its file name with the
// extension replaced by "_settings.cfg".
struct SettingsFiles {
    QString path;       // read and written
    QString carryOver;  // read in place of path while nothing stands at path; empty: none
};
// Installed: path is the "brindlewick" folder of configFolder(), for every
// user, root included; the file beside the program is never written, and when
// one stands there it is carryOver (an earlier install into ~/.local).
// Not installed: the file beside the program when it exists or programDir can
// be written (a folder without any write permission bit counts as not
// writable, whoever runs the program); otherwise the one in the
// configuration folder.
SettingsFiles settingsFiles(const QString &programDir, const QString &programFileName);

// programDir + "/help/index.html" when that page exists, else the page in
// sharedDataFolder() when that one does; when neither exists, the one beside
// the program.
QString helpPagePath(const QString &programDir);
}
