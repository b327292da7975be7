#pragma once
#include <QString>
#include <QStringList>

// What the command line asks for, worked out before any window exists (so
// --help and --version need no display). Only a first argument that is
// exactly "--help" or "--version" is an option; a first argument "--" makes
// the next one the pedigree path; any other first argument is the path, even
// one that starts with "-". Later arguments are ignored.
namespace CommandLine {

struct Request {
    enum Kind { Nothing, Usage, Version, OpenPedigree };
    Kind kind = Nothing;
    QString path;  // for OpenPedigree
};

// arguments as QCoreApplication::arguments() gives them: the program first.
Request parse(const QStringList &arguments);
// The same from main()'s own arguments, before the application object exists.
QStringList fromArgv(int argc, const char *const *argv);

// What Usage and Version print (each ends with a line break); empty for the rest.
QString printedText(const Request &request);
QString usageText();
QString versionText();  // "Brindlewick 4.0.0" and a line break
}
