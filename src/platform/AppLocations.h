#pragma once
#include <QString>

// Where the program finds its settings file and its help page. The places
// beside the program come first (a portable install, the build folder); the
// platform's places serve an install into a system folder such as /usr/bin.
namespace AppLocations {
// programDir + "/" + the program file name with its extension replaced by
// "_settings.cfg" when that file already exists or programDir can be written
// (a folder without any write permission bit counts as not writable, whoever
// runs the program); otherwise the same name in the "brindlewick" folder of
// the user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
QString settingsFilePath(const QString &programDir, const QString &programFileName);

// programDir + "/help/index.html" when that page exists, else
// programDir + "/../share/brindlewick/help/index.html" when that one does;
// when neither exists, the one beside the program.
QString helpPagePath(const QString &programDir);
}
