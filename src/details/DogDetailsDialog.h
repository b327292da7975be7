#pragma once
#include "core/DogDetails.h"

#include <QDialog>
#include <memory>

namespace Ui { class DogDetailsDialog; }

// Shows and edits the facts of one dog: the pedigree's own dog with all its
// facts, or an ancestor with its registration, birth date, colour and
// health. What OK gives is normalised (one line, blanks trimmed).
class DogDetailsDialog : public QDialog
{
    Q_OBJECT
public:
    // The own dog. headerName is the name the header gives it: the name shown
    // (as the name box's placeholder) while no name is typed.
    DogDetailsDialog(const OwnDogFacts &own, const QString &headerName, QWidget *parent = nullptr);
    // An ancestor, by the name its box shows. `differing`: the dog's boxes
    // whose file gives other values of a fact (see Pedigree::differingFacts);
    // the dialog shows them and asks on OK which to keep.
    DogDetailsDialog(const QString &dogName, const DogFacts &facts,
                     const QList<QPair<QString, DogFacts>> &differing = {}, QWidget *parent = nullptr);
    ~DogDetailsDialog() override;

    bool isOwnDog() const { return m_ownDog; }
    OwnDogFacts ownDogFacts() const;
    DogFacts facts() const;
    // The facts as they now stand differ from those the dialog was given, or
    // the breeder settled a fact the file gave two values of.
    bool changed() const;
    // The file keys ("Colour") of the facts given two values that the
    // breeder settled on OK: changed, or kept alone on being asked.
    const QStringList &settled() const { return m_settled; }

    // Why a typed birth date cannot be taken: not in a form the help names
    // (dd.mm.yyyy, yyyy-mm-dd, or a year alone) or not a real date; empty
    // when it can (an empty date too). OK refuses a birth date typed anew
    // with this reason; one the file already gave is kept as it stands.
    static QString birthDateProblem(const QString &born);

    void accept() override;

private:
    DogDetailsDialog(bool ownDog, QWidget *parent);
    void showFacts(const DogFacts &facts);

    std::unique_ptr<Ui::DogDetailsDialog> m_ui;
    bool m_ownDog = false;
    OwnDogFacts m_given;  // normalised
    QString m_dogName;
    QList<QPair<QString, DogFacts>> m_differing;
    QStringList m_settled;
};
