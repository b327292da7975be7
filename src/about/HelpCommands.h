#pragma once
#include <QString>
#include <functional>

class EditorInterface;
class TfrmAbout;

// The Help menu: the help page in the desktop's browser, and the About box.
class HelpCommands
{
public:
    // Hands out the About box, building it on first use; empty for a
    // window-free editor, which has none.
    using AboutBox = std::function<TfrmAbout *()>;
    HelpCommands(EditorInterface &editor, AboutBox about);

    // The page the Help item opens, set at start-up: "help/index.html" beside
    // the executable, or the installed one under ../share/brindlewick/.
    const QString &helpPagePath() const { return m_helpPagePath; }
    void setHelpPagePath(const QString &path) { m_helpPagePath = path; }
    static QString defaultHelpPagePath();

    void mnuHelpShowHelpClick();
    void mnuHelpAboutClick();

private:
    EditorInterface &m_editor;
    AboutBox m_about;
    QString m_helpPagePath;
};
