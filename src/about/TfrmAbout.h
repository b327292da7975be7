#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TfrmAbout; }

// The About box: product name, version, thanks and a link to the website.
// One instance lives for the whole run and is shown modally on demand.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);
    ~TfrmAbout() override;

private:
    void cmdCloseClick();
    void cmdWebsiteClick();

    std::unique_ptr<Ui::TfrmAbout> m_ui;
};
