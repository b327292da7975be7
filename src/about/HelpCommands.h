#pragma once
#include <QString>

class EditorInterface;
class TfrmAbout;

// The Help menu: the help page in the desktop's browser, and the About box.
class HelpCommands
{
public:
    // about may be null (a window-free editor has no About box).
    HelpCommands(EditorInterface &editor, TfrmAbout *about);

    // The page the Help item opens, set at start-up: "help/index.html" beside
    // the executable, or the installed one under ../share/brindlewick/.
    const QString &helpPagePath() const { return m_helpPagePath; }
    void setHelpPagePath(const QString &path) { m_helpPagePath = path; }
    static QString defaultHelpPagePath();

    void mnuHelpShowHelpClick();
    void mnuHelpAboutClick();

private:
    EditorInterface &m_editor;
    TfrmAbout *m_about;
    QString m_helpPagePath;
};
