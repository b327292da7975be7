/*
 * A modal dialog for the details of one dog. For the own dog it also shows name, breed, sex,
 * microchip, breeder and owner; for an ancestor it shows the four shared facts alone. Both public
 * constructors delegate to the private one, which builds the widgets and hides the own-dog fields
 * for an ancestor. They then fill the boxes and keep a normalised copy in m_given. accept() checks
 * a newly typed birth date, asks which differing facts to settle and records their keys in
 * m_settled, which changed() takes into account.
 */
#include "details/DogDetailsDialog.h"

#include "ui/MessageBox.h"
#include "ui_DogDetailsDialog.h"

#include <QCompleter>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace {

QString detailsTitle(const QString &name)
{
    return QStringLiteral("Details of ") + name;
}

// A fact in the words of a question about it.
QString factWords(const QString &key)
{
    // Any other key is simply lower-cased.
    if (key == QLatin1String("Registration"))
        return QStringLiteral("registration number");
    if (key == QLatin1String("Born"))
        return QStringLiteral("birth date");
    if (key == QLatin1String("Health"))
        return QStringLiteral("health result");
    return key.toLower();
}

// "Blue (DamGP1), Grey (DamGGP3)": the other values of one fact.
QString otherValues(const QList<QPair<QString, DogFacts>> &differing, QString DogFacts::*field)
{
    // The member pointer lets one function serve every fact. Boxes where that fact is empty are
    // skipped, so an empty result means no other value.
    QStringList values;
    for (const auto &[slot, facts] : differing)
        if (!(facts.*field).isEmpty())
            values << QStringLiteral("%1 (%2)").arg(facts.*field, slot);
    return values.join(QStringLiteral(", "));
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
    for (QWidget *ownOnly : std::initializer_list<QWidget *>{m_ui->lblName, m_ui->txtName, m_ui->lblBreed,
                                                             m_ui->txtBreed, m_ui->lblSex, m_ui->cboSex,
                                                             m_ui->lblMicrochip, m_ui->txtMicrochip, m_ui->lblBreeder,
                                                             m_ui->txtBreeder, m_ui->lblOwner, m_ui->txtOwner})
        ownOnly->setVisible(ownDog);
    connect(m_ui->btnDogDetails, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->btnDogDetails, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DogDetailsDialog::DogDetailsDialog(const OwnDogFacts &own, const QString &headerName, QWidget *parent)
    : DogDetailsDialog(true, parent)
{
    // This normalised copy is the baseline that changed() and accept() compare against.
    m_given = own.normalised();
    // When the own dog has no name of its own, the header's text titles the dialog and hints the
    // name box.
    setWindowTitle(detailsTitle(m_given.name.isEmpty() ? headerName : m_given.name));
    m_ui->txtName->setPlaceholderText(headerName);
    m_ui->txtName->setText(m_given.name);
    m_ui->txtBreed->setText(m_given.breed);
    m_ui->cboSex->setCurrentIndex(int(m_given.sex));
    showFacts(m_given.facts);
    m_ui->txtMicrochip->setText(m_given.microchip);
    m_ui->txtBreeder->setText(m_given.breeder);
    m_ui->txtOwner->setText(m_given.owner);
    m_ui->txtName->setFocus();
}

DogDetailsDialog::DogDetailsDialog(const QString &dogName, const DogFacts &facts,
                                   const QList<QPair<QString, DogFacts>> &differing, QWidget *parent)
    : DogDetailsDialog(false, parent)
{
    // Only the facts are filled; the other fields stay default, as ownDogFacts() leaves them for
    // an ancestor, so changed() compares facts alone.
    m_given.facts = facts.normalised();
    m_dogName = dogName;
    m_differing = differing;
    setWindowTitle(detailsTitle(dogName));
    showFacts(m_given.facts);
    QStringList lines;
    for (const auto &[key, field] : DogDetails::factFields()) {
        const QString others = otherValues(differing, field);
        if (others.isEmpty())
            continue;
        lines << QStringLiteral("%1: %2").arg(key, others);
        // The other values are offered as the breeder types.
        QStringList offered{m_given.facts.*field};
        for (const auto &box : differing)
            if (!(box.second.*field).isEmpty())
                offered << box.second.*field;
        offered.removeDuplicates();
        // The editor is found by its name, "txt" followed by the key. A key without such a line
        // edit still gets its line in the label but no completer.
        QLineEdit *edit = findChild<QLineEdit *>(QStringLiteral("txt") + key);
        if (edit) {
            // Parented to the editor, so it is destroyed with it.
            auto *completer = new QCompleter(offered, edit);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            edit->setCompleter(completer);
        }
    }
    // The label is made visible only when some fact has other values.
    if (!lines.isEmpty()) {
        m_ui->lblDiffering->setText(QStringLiteral("This file gives other values too:\n") + lines.join(QLatin1Char('\n')));
        m_ui->lblDiffering->setVisible(true);
    }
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
    // An ancestor's result carries its facts alone, with the rest left default.
    if (!m_ownDog)
        return own;
    own.name = m_ui->txtName->text();
    own.breed = m_ui->txtBreed->text();
    own.sex = DogDetails::Sex(m_ui->cboSex->currentIndex());
    own.microchip = m_ui->txtMicrochip->text();
    own.breeder = m_ui->txtBreeder->text();
    own.owner = m_ui->txtOwner->text();
    return own.normalised();
}

bool DogDetailsDialog::changed() const
{
    // Also true when no value changed but a fact was settled, as when the breeder answered Yes to
    // keep the shown value.
    return ownDogFacts() != m_given || !m_settled.isEmpty();
}

QString DogDetailsDialog::birthDateProblem(const QString &born)
{
    const QString text = born.trimmed();
    if (text.isEmpty())
        return QString();
    // Three forms are accepted: a four-digit year not starting with 0, d.m.yyyy and yyyy-m-d, with
    // one or two digits for day and month.
    static const QRegularExpression kYear(QStringLiteral("^[1-9]\\d{3}$"));
    static const QRegularExpression kDotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.([1-9]\\d{3})$"));
    static const QRegularExpression kIso(QStringLiteral("^([1-9]\\d{3})-(\\d{1,2})-(\\d{1,2})$"));
    // A year alone needs no further check.
    if (kYear.match(text).hasMatch())
        return QString();
    int day = 0;
    int month = 0;
    int year = 0;
    const QRegularExpressionMatch dotted = kDotted.match(text);
    const QRegularExpressionMatch iso = kIso.match(text);
    if (dotted.hasMatch()) {
        day = dotted.captured(1).toInt();
        month = dotted.captured(2).toInt();
        year = dotted.captured(3).toInt();
    } else if (iso.hasMatch()) {
        year = iso.captured(1).toInt();
        month = iso.captured(2).toInt();
        day = iso.captured(3).toInt();
    } else {
        return QStringLiteral("Type the birth date as dd.mm.yyyy, yyyy-mm-dd or a year alone (yyyy): "
                              "\"%1\" is none of these.")
            .arg(text);
    }
    const QString notReal = QStringLiteral("\"%1\" is not a real date: ").arg(text);
    // The month is checked before QDate is built with it. daysInMonth then catches dates like
    // 31.4.2020 ("April 2020 has 30 days.") or 29.2.2021 (28 days).
    if (month < 1 || month > 12)
        return notReal + QStringLiteral("there is no month %1.").arg(month);
    if (day < 1)
        return notReal + QStringLiteral("there is no day 0.");
    const int days = QDate(year, month, 1).daysInMonth();
    if (day > days)
        return notReal
               + QStringLiteral("%1 %2 has %3 days.").arg(QLocale::c().monthName(month)).arg(year).arg(days);
    return QString();
}

void DogDetailsDialog::accept()
{
    // A birth date typed anew must be a real one; one the file gave stays.
    const QString born = facts().born;
    // Only a birth date that differs from the given one is checked, so a date read from the file
    // passes as it is. On a problem the dialog stays open with the date box focused.
    if (born != m_given.facts.born) {
        const QString problem = birthDateProblem(born);
        if (!problem.isEmpty()) {
            MessageBox::error(this, problem, windowTitle());
            m_ui->txtBorn->setFocus();
            return;
        }
    }
    // A fact the file gives two values of is settled by changing it, or by
    // keeping the one shown alone when asked; else both stay in the file.
    m_settled.clear();
    const DogFacts now = facts();
    for (const auto &[key, field] : DogDetails::factFields()) {
        const QString others = otherValues(m_differing, field);
        if (others.isEmpty())
            continue;
        // Changing the value settles the fact without a question.
        if (now.*field != m_given.facts.*field) {
            m_settled << key;
            continue;
        }
        const QString text = QStringLiteral("The file gives %1 more than one %2.\n\nKeep %3 as the only %2? "
                                            "The file also gives: %4.\n\nNo keeps every value in the file as it is.")
                                 .arg(m_dogName, factWords(key), now.*field, others);
        // Any answer but Yes leaves the fact unsettled.
        if (MessageBox::show(this, text, windowTitle(), MessageBox::Question) == MessageBox::Yes)
            m_settled << key;
    }
    // The dialog closes only after every question has been answered.
    QDialog::accept();
}
