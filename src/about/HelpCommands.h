#pragma once
#include <QString>
#include <functional>

class EditorInterface;
class AboutDialog;

// The Help menu: the help page in the desktop's browser, and the About box.
class HelpCommands
{
public:
    // Hands out the About box, building it on first use; empty for a
    // Document without a window, which has none.
    using AboutBox = std::function<AboutDialog *()>;
    HelpCommands(EditorInterface &editor, AboutBox about);

    // The page the Help item opens, set at start-up: "help/index.html" beside
    // the executable, or the installed one under ../share/brindlewick/.
    const QString &helpPagePath() const { return m_helpPagePath; }
    void setHelpPagePath(const QString &path) { m_helpPagePath = path; }
    static QString defaultHelpPagePath();

    void showHelp();
    void showAbout();

private:
    EditorInterface &m_editor;
    AboutBox m_about;
    QString m_helpPagePath;
};
