#pragma once
#include <QDialog>

namespace Ui { class TfrmAbout; }

// The About box: product name, version, thanks and a link to the website.
// One instance lives for the whole run and is shown modally on demand.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);
    ~TfrmAbout() override;

    Ui::TfrmAbout *ui;

    void cmdCloseClick();
    void cmdWebsiteClick();
};

// The one About box of the running program (set while a TfrmAbout lives).
extern TfrmAbout *frmAbout;
