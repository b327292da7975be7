// What a screen reader hears in the entry window: where each box stands and
// whose parent it holds, the sides' tabs, the status panels; the watermarks
// and the drawn plates are left out.
#include "MainWindow.h"
#include "HintLine.h"
#include "core/PedigreeRecord.h"
#include "ui/Accessibility.h"
#include "ui_MainWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

static void nameBox(QLineEdit *box)
{
    box->setAccessibleName(Slots::placeName(box->objectName()));
    box->setAccessibleDescription(Slots::lineage(box->objectName()));
}

void MainWindow::nameForAssistiveTools()
{
    nameBox(m_ui->txtHeader);

    m_ui->tsSireDam->setAccessibleName(QStringLiteral("Side"));
    for (int tab = 0; tab < m_ui->tsSireDam->count(); ++tab)
        m_ui->tsSireDam->setAccessibleTabName(tab, m_ui->tsSireDam->tabText(tab).trimmed());

    Accessibility::setValueLabel(m_panel0, QStringLiteral("Modified state"));
    Accessibility::setValueLabel(m_panel1, QStringLiteral("Hint"));

    m_ui->grpDisabled->setAccessibleName(QStringLiteral("Notice"));
}

// A side's boxes; its watermark, the plates under its headings and the stems
// of its columns are decoration.
void MainWindow::nameSideForAssistiveTools(QWidget *group)
{
    for (QObject *child : group->children()) {
        const QString name = child->objectName();
        if (auto *box = qobject_cast<QLineEdit *>(child))
            nameBox(box);
        else if (name.startsWith(QLatin1String("shp")) || name.startsWith(QLatin1String("lblNotice")))
            Accessibility::setDecoration(static_cast<QWidget *>(child));
    }
}
