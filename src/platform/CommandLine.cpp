/*
 * Turns the argument list into a Request and supplies the text printed for --help and --version.
 * parse() looks only at the argument after the program name. fromArgv() builds that list from
 * main()'s raw arguments, so parsing can happen before the application object exists.
 */
#include "CommandLine.h"

#include "Product.h"

namespace CommandLine {

Request parse(const QStringList &arguments)
{
    Request request;
    // With nothing after the program name, kind stays Nothing and path stays empty.
    if (arguments.size() < 2)
        return request;
    const QString &first = arguments.at(1);
    if (first == QLatin1String("--help")) {
        request.kind = Request::Usage;
    } else if (first == QLatin1String("--version")) {
        request.kind = Request::Version;
    } else {
        // value(2) gives an empty string when "--" is last, so "brindlewick --" stays Nothing.
        // ["b", "--", "-x.ped"] opens "-x.ped".
        request.path = first == QLatin1String("--") ? arguments.value(2) : first;
        if (!request.path.isEmpty())
            request.kind = Request::OpenPedigree;
    }
    return request;
}

QStringList fromArgv(int argc, const char *const *argv)
{
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out << QString::fromLocal8Bit(argv[i]);
    return out;
}

QString usageText()
{
    return QStringLiteral("Usage: brindlewick [PEDIGREE]\n"
                          "       brindlewick -- PEDIGREE\n"
                          "       brindlewick --help | --version\n"
                          "\n"
                          "Opens the pedigree file PEDIGREE (a .ped file) in the entry window, or a new\n"
                          "untitled pedigree when none is given. Put -- first when the file's name begins\n"
                          "with a dash.\n"
                          "\n"
                          "  --help     show this text and exit\n"
                          "  --version  show the program's version and exit\n");
}

QString versionText()
{
    // BRINDLEWICK_VERSION must be a string-literal macro defined at build time, because
    // QStringLiteral needs a literal.
    return Product::title() + QLatin1Char(' ') + QStringLiteral(BRINDLEWICK_VERSION) + QLatin1Char('\n');
}

QString printedText(const Request &request)
{
    switch (request.kind) {
    case Request::Usage:
        return usageText();
    case Request::Version:
        return versionText();
    default:
        return QString();
    }
}

}
