/*
 * Builds the analysis window's deeper figures from the library's family tree and checks the
 * pedigree's typed dogs against that tree. analyse runs DeepAncestry to a chosen depth and then
 * maps each common ancestor back to the boxes that show it; coiLine, repeatedLine, commonRow and
 * page turn those figures into the page's texts. libraryChecks walks the own dog and every box in
 * use, pairing each dog with the parents typed one generation further out, and reports the tree's
 * disagreements and differing parents at most once per library dog.
 */
#include "analysis/DeepFigures.h"

#include "core/DogDetails.h"
#include "core/Markup.h"

#include <QFileInfo>
#include <QSet>
#include <array>

namespace DeepFigures {

namespace {

// One typed dog as libraryChecks compares it: the name key finds it in the tree, and the
// registration tells apart dogs that share a key.
struct TypedDog {
    QString name;  // without markup
    QString key;
    QString registration;
};

// The registration is looked up under the slot's name; a slot without facts gives an empty
// registration, since QHash::value returns a default DogFacts.
TypedDog typed(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts, const SlotId &slot)
{
    const QString text = record.text(slot);
    return {Markup::withoutTags(text), DogDetails::nameKey(text), facts.value(slot.name()).registration};
}

// The file whose parents the library uses for a dog, as a file name; empty
// where the tree does not say.
QString parentsFile(const Library::Snapshot &library, int dog)
{
    const QString path = library.filePath(library.tree.dogs().at(dog).parentsFile);
    // An empty path stays empty rather than going through QFileInfo; otherwise only the file name
    // is kept for the line.
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

}

const QList<int> &deeperDepths()
{
    // A function-local static, built once and shared by every caller; "All known" comes after the
    // fixed depths.
    static const QList<int> depths{8, 10, 12, DeepAncestry::kAllKnown};
    return depths;
}

QString depthCaption(int depth, int generationsInForce)
{
    // kThisPedigree is -1, apart from every real depth, so it is tested first.
    if (depth == kThisPedigree)
        return QStringLiteral("This pedigree (%1 generations)").arg(generationsInForce);
    if (depth == DeepAncestry::kAllKnown)
        return QStringLiteral("All known");
    return QStringLiteral("%1 generations").arg(depth);
}

Figures analyse(const PedigreeRecord &record, const FamilyTree &tree, int depth, const std::function<bool()> &stop)
{
    Figures figures;
    figures.depth = depth;
    figures.result = DeepAncestry::analyse(record, &tree, depth, stop);
    // A stopped analysis returns with commonBoxes empty, so no framing is offered from partial
    // figures.
    if (figures.result.stopped)
        return figures;
    // The boxes that show each common ancestor, for framing in the entry window.
    const int generations = Slots::generationsInForce(record.generations());
    // Sire side then dam side; several boxes holding one name key collect under that key, so a
    // repeated dog gets all its boxes.
    const QStringList inUse = Slots::sideNames(SlotId::Side::Sire, generations)
                              + Slots::sideNames(SlotId::Side::Dam, generations);
    QHash<QString, QStringList> boxesByKey;
    for (const QString &slot : inUse) {
        const QString key = DogDetails::nameKey(record.slot(slot));
        if (!key.isEmpty())
            boxesByKey[key] << slot;
    }
    // One entry per common ancestor in the order of result.common, so commonBoxes[i] belongs to
    // common[i]; an ancestor that shows in no box gets an empty list.
    for (const DeepAncestry::CommonAncestor &ancestor : figures.result.common)
        figures.commonBoxes << boxesByKey.value(DogDetails::nameKey(ancestor.name));
    return figures;
}

QString coiLine(const Figures &figures, const QLocale &locale)
{
    // The count comes from result.generations, not figures.depth: with "All known" and 13
    // generations reached it reads "all 13 known generations".
    QString depth = QStringLiteral("%1 generations").arg(figures.result.generations);
    if (figures.depth == DeepAncestry::kAllKnown && figures.result.beyondMost)
        depth = QStringLiteral("the first %1 generations; the library knows more, but \"All known\" stops at %1, "
                               "past which the counts of lines no longer fit")
                    .arg(figures.result.generations);
    else if (figures.depth == DeepAncestry::kAllKnown)
        depth = QStringLiteral("all %1 known generations").arg(figures.result.generations);
    // coi is a fraction: 0.0723 becomes 7.23 before percent formats it.
    return QStringLiteral("Inbreeding coefficient (Wright's COI over %1): %2")
        .arg(depth, PedigreeAnalysis::percent(100 * figures.result.coi, locale));
}

QString repeatedLine(const Figures &figures, const QLocale &locale)
{
    // Only the two COI figures are copied, so the pedigree analysis's own wording is reused; its
    // line is empty when both figures show the same.
    PedigreeAnalysis::Result both;
    both.coi = figures.result.coi;
    both.coiRepeated = figures.result.coiRepeated;
    return PedigreeAnalysis::repeatedLine(both, locale);
}

QStringList commonHeadings()
{
    return {QStringLiteral("Ancestor"), QStringLiteral("Sire side"), QStringLiteral("Dam side"),
            QStringLiteral("Nearest generation")};
}

QStringList commonRow(const DeepAncestry::CommonAncestor &ancestor, const QLocale &locale)
{
    // Columns in the order of commonHeadings.
    return {ancestor.name, DeepAncestry::countText(ancestor.sireLines, locale),
            DeepAncestry::countText(ancestor.damLines, locale), locale.toString(ancestor.nearest)};
}

PedigreeAnalysis::Page page(const Figures &figures, const QLocale &locale)
{
    // The rows start empty and are filled below in the order of result.common.
    PedigreeAnalysis::Page page{coiLine(figures, locale), repeatedLine(figures, locale),
                                DeepAncestry::completenessLine(figures.result), commonHeadings(), {}};
    for (const DeepAncestry::CommonAncestor &ancestor : figures.result.common)
        page.commonRows << commonRow(ancestor, locale);
    return page;
}

QStringList libraryChecks(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts,
                          const QString &ownName, const QString &ownRegistration, const Library::Snapshot &library)
{
    const FamilyTree &tree = library.tree;
    // With no dogs in the library there is nothing to compare, so no lines.
    if (tree.dogs().isEmpty())
        return {};
    const QStringList disagreementLines = tree.disagreementLines();
    QStringList lines;
    QSet<int> told;        // dogs whose disagreements are listed
    QSet<int> otherParents;  // dogs already named for other parents
    // One dog with the parents typed for it (empty where not typed).
    auto check = [&](const TypedDog &dog, const TypedDog &sire, const TypedDog &dam) {
        if (dog.key.isEmpty())
            return;
        const int known = tree.find(dog.key, dog.registration);
        if (known < 0)
            return;
        if (!told.contains(known)) {
            told.insert(known);
            for (int d = 0; d < int(tree.disagreements().size()); ++d)
                if (tree.disagreements().at(d).dog == known)
                    lines << disagreementLines.at(d);
        }
        if (otherParents.contains(known))
            return;
        // Index 0 is the sire and 1 the dam, matching typedParents. A parent differs only when
        // both it and the library's parent are known and the typed one resolves elsewhere: library
        // sire 4 with the typed sire found as 7, or not found (-1), counts as different.
        const std::array<int, 2> parents = tree.dogs().at(known).parents;
        const TypedDog *typedParents[] = {&sire, &dam};
        bool differ = false;
        for (int k = 0; k < 2; ++k) {
            const TypedDog &parent = *typedParents[k];
            if (!parent.key.isEmpty() && parents[size_t(k)] >= 0
                && tree.find(parent.key, parent.registration) != parents[size_t(k)])
                differ = true;
        }
        if (!differ)
            return;
        // Recorded so a dog shown in several boxes gets this line once.
        otherParents.insert(known);
        const QString file = parentsFile(library, known);
        lines << QStringLiteral("\"%1\": the library gives other parents").arg(dog.name)
                     + (file.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(file));
    };
    // An empty key, so the outermost boxes are still looked up and their disagreements listed, but
    // no parents are compared.
    const TypedDog none;
    const SlotId sire(SlotId::Side::Sire, 1, 1);
    const SlotId dam(SlotId::Side::Dam, 1, 1);
    // The own dog's parents are the first-generation sire and dam boxes.
    check({ownName, DogDetails::nameKey(ownName), ownRegistration}, typed(record, facts, sire),
          typed(record, facts, dam));
    const int generations = Slots::generationsInForce(record.generations());
    for (SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
        for (int g = 1; g <= generations; ++g)
            for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                const TypedDog dog = typed(record, facts, SlotId(side, g, i));
                // The outermost generation in force has no typed parents in the record.
                if (g == generations) {
                    check(dog, none, none);
                    continue;
                }
                // Box i of generation g has its parents at sireOf(i) and damOf(i) in generation g
                // + 1, on the same side.
                check(dog, typed(record, facts, SlotId(side, g + 1, Slots::sireOf(i))),
                      typed(record, facts, SlotId(side, g + 1, Slots::damOf(i))));
            }
    return lines;
}

}
