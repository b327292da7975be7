// What a screen reader hears in the entry window: where each box stands and
// whose parent it holds, the sides' tabs, the status panels; the watermarks
// and the drawn plates are left out.
#include "MainWindow.h"
#include "core/PedigreeRecord.h"
#include "ui/Accessibility.h"
#include "ui_MainWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

void MainWindow::nameForAssistiveTools()
{
    for (const QString &name : Slots::recordOrder()) {
        QLineEdit *box = slotBox(name);
        box->setAccessibleName(Slots::placeName(name));
        box->setAccessibleDescription(Slots::lineage(name));
    }

    m_ui->tsSireDam->setAccessibleName(QStringLiteral("Side"));
    for (int tab = 0; tab < m_ui->tsSireDam->count(); ++tab)
        m_ui->tsSireDam->setAccessibleTabName(tab, m_ui->tsSireDam->tabText(tab).trimmed());

    Accessibility::setValueLabel(m_panel0, QStringLiteral("Modified state"));
    Accessibility::setValueLabel(m_panel1, QStringLiteral("Hint"));

    m_ui->grpDisabled->setAccessibleName(QStringLiteral("Notice"));
    for (QLabel *mark : {m_ui->lblNoticeSire, m_ui->lblNoticeDam})
        Accessibility::setDecoration(mark);
    // The plates under the headings and the stems of the columns.
    for (QFrame *plate : findChildren<QFrame *>())
        if (plate->objectName().startsWith(QLatin1String("shp")))
            Accessibility::setDecoration(plate);
}
