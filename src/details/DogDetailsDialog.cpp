#include "details/DogDetailsDialog.h"

#include "ui_DogDetailsDialog.h"

namespace {

QString detailsTitle(const QString &name)
{
    return QStringLiteral("Details of ") + name;
}

}

DogDetailsDialog::DogDetailsDialog(bool ownDog, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DogDetailsDialog>()), m_ownDog(ownDog)
{
    m_ui->setupUi(this);
    setModal(true);
    // Items in the order of DogDetails::Sex: the index is the value.
    m_ui->cboSex->addItem(QString());
    m_ui->cboSex->addItem(DogDetails::sexText(DogDetails::Sex::Dog));
    m_ui->cboSex->addItem(DogDetails::sexText(DogDetails::Sex::Bitch));
    m_ui->cboSex->setAccessibleName(QStringLiteral("Sex"));
    // Facts of the own dog alone.
    for (QWidget *ownOnly : std::initializer_list<QWidget *>{m_ui->lblName, m_ui->txtName, m_ui->lblSex, m_ui->cboSex,
                                                             m_ui->lblMicrochip, m_ui->txtMicrochip, m_ui->lblBreeder,
                                                             m_ui->txtBreeder, m_ui->lblOwner, m_ui->txtOwner})
        ownOnly->setVisible(ownDog);
    connect(m_ui->btnDogDetails, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->btnDogDetails, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DogDetailsDialog::DogDetailsDialog(const OwnDogFacts &own, const QString &headerName, QWidget *parent)
    : DogDetailsDialog(true, parent)
{
    m_given = own.normalised();
    setWindowTitle(detailsTitle(m_given.name.isEmpty() ? headerName : m_given.name));
    m_ui->txtName->setPlaceholderText(headerName);
    m_ui->txtName->setText(m_given.name);
    m_ui->cboSex->setCurrentIndex(int(m_given.sex));
    showFacts(m_given.facts);
    m_ui->txtMicrochip->setText(m_given.microchip);
    m_ui->txtBreeder->setText(m_given.breeder);
    m_ui->txtOwner->setText(m_given.owner);
    m_ui->txtName->setFocus();
}

DogDetailsDialog::DogDetailsDialog(const QString &dogName, const DogFacts &facts, QWidget *parent)
    : DogDetailsDialog(false, parent)
{
    m_given.facts = facts.normalised();
    setWindowTitle(detailsTitle(dogName));
    showFacts(m_given.facts);
    m_ui->txtRegistration->setFocus();
}

DogDetailsDialog::~DogDetailsDialog() = default;

void DogDetailsDialog::showFacts(const DogFacts &facts)
{
    m_ui->txtRegistration->setText(facts.registration);
    m_ui->txtBorn->setText(facts.born);
    m_ui->txtColour->setText(facts.colour);
    m_ui->txtHealth->setText(facts.health);
}

DogFacts DogDetailsDialog::facts() const
{
    return DogFacts{m_ui->txtRegistration->text(), m_ui->txtBorn->text(), m_ui->txtColour->text(),
                    m_ui->txtHealth->text()}
        .normalised();
}

OwnDogFacts DogDetailsDialog::ownDogFacts() const
{
    OwnDogFacts own;
    own.facts = facts();
    if (!m_ownDog)
        return own;
    own.name = m_ui->txtName->text();
    own.sex = DogDetails::Sex(m_ui->cboSex->currentIndex());
    own.microchip = m_ui->txtMicrochip->text();
    own.breeder = m_ui->txtBreeder->text();
    own.owner = m_ui->txtOwner->text();
    return own.normalised();
}

bool DogDetailsDialog::changed() const
{
    return ownDogFacts() != m_given;
}
