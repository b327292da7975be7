#include "about/TfrmAbout.h"

#include "platform/DesktopOpener.h"
#include "platform/MessageBox.h"
#include "platform/Product.h"
#include "ui_TfrmAbout.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

TfrmAbout *frmAbout = nullptr;

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      ui(new Ui::TfrmAbout)
{
    ui->setupUi(this);
    setFixedSize(450, 407);

    // Every line of the thanks text is centred.
    QTextCursor cursor(ui->memThanks->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);

    connect(ui->cmdClose, &QPushButton::clicked, this, &TfrmAbout::cmdCloseClick);
    connect(ui->cmdWebsite, &QPushButton::clicked, this, &TfrmAbout::cmdWebsiteClick);

    // The Close button holds the focus when the box first appears.
    ui->cmdClose->setFocus();
    frmAbout = this;
}

TfrmAbout::~TfrmAbout()
{
    if (frmAbout == this)
        frmAbout = nullptr;
    delete ui;
}

void TfrmAbout::cmdCloseClick()
{
    close();
}

void TfrmAbout::cmdWebsiteClick()
{
    // The box stays open whether or not the browser could be reached.
    if (!DesktopOpener::open(QUrl(Product::website())))
        MessageBox::error(this, QStringLiteral("An error occured while trying to open the website."),
                          QStringLiteral("Error: While attempting to open website"));
}
