/*
 * Builds the About box from its designer form, then sets what the form does not: the version text,
 * a fixed size, centred thanks text, names for assistive tools and the handlers for its two
 * buttons. The Close button closes the box, and the Website button opens the product's site
 * through the desktop. The form object is held by m_ui for as long as the dialog exists.
 */
#include "about/AboutDialog.h"

#include "platform/Product.h"
#include "ui/Accessibility.h"
#include "ui/DesktopOpener.h"
#include "ui/MessageBox.h"
#include "ui_AboutDialog.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::AboutDialog>())
{
    m_ui->setupUi(this);
    // The version label is filled in code from the build's short version macro, whatever text the
    // form holds.
    m_ui->lblVersion->setText(QStringLiteral("v" BRINDLEWICK_VERSION_SHORT " build 134 by Orlemar"));
    // The size is fixed, so the box cannot be resized.
    setFixedSize(450, 407);

    // Every line of the thanks text is centred.
    QTextCursor cursor(m_ui->memThanks->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);

    setAccessibleName(QStringLiteral("About Brindlewick"));
    m_ui->imgProgramIcon->setAccessibleName(QStringLiteral("Brindlewick icon"));
    m_ui->memThanks->setAccessibleName(QStringLiteral("Thanks"));
    // The bevels and the icon's backing go through Accessibility::setDecoration, unlike the parts
    // given names just above.
    for (QWidget *decoration : {static_cast<QWidget *>(m_ui->AboutBevel), static_cast<QWidget *>(m_ui->ButtonBevel),
                                static_cast<QWidget *>(m_ui->lblIconBack)})
        Accessibility::setDecoration(decoration);

    connect(m_ui->cmdClose, &QPushButton::clicked, this, &AboutDialog::closeBox);
    connect(m_ui->cmdWebsite, &QPushButton::clicked, this, &AboutDialog::openWebsite);

    // The Close button holds the focus when the box first appears.
    m_ui->cmdClose->setFocus();
}

// Defined here, where Ui::AboutDialog is a complete type, because std::unique_ptr must see the
// full type to delete it; the header only declares it.
AboutDialog::~AboutDialog() = default;

void AboutDialog::closeBox()
{
    close();
}

void AboutDialog::openWebsite()
{
    // The box stays open whether or not the browser could be reached.
    if (!DesktopOpener::open(QUrl(Product::website())))
        MessageBox::error(this, QStringLiteral("An error occured while trying to open the website."),
                          QStringLiteral("Error: While attempting to open website"));
}
