#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class AboutDialog; }

// The About box: product name, version, thanks and a link to the website.
// One instance lives for the whole run and is shown modally on demand.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

private:
    void closeBox();
    void openWebsite();

    std::unique_ptr<Ui::AboutDialog> m_ui;
};
