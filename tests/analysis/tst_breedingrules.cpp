// The breeding rules without a window: each preset and the custom limits on
// the textbook relations, the edges of the COI limits, the five-generation
// rules on shorter pedigrees, and the settings file's forms.
#include "AnalysisFixtures.h"
#include "analysis/BreedingRules.h"

#include <QTest>

using BreedingRules::Choice;

// Registers Choice with Qt's meta-type system, which addColumn<Choice> and QFETCH need before a
// Choice can be stored in a data row and read back from it.
Q_DECLARE_METATYPE(BreedingRules::Choice)

static Choice preset(int ruleSet)
{
    // Only the rule set is chosen; the COI limit, the different-ancestors floor and the
    // closest-ancestor limit keep whatever a default Choice holds.
    Choice choice;
    choice.ruleSet = ruleSet;
    return choice;
}

// All three limits are set at once, and the rows read 0 as a limit not set: custom(0, 0, 0)
// reports no rules chosen, and custom(12.5, 0, 0) yields only the COI line.
static Choice custom(double coiLimit, int avkFloor, int closest)
{
    Choice choice;
    choice.ruleSet = BreedingRules::Custom;
    choice.coiLimit = coiLimit;
    choice.avkFloor = avkFloor;
    choice.closest = closest;
    return choice;
}

// The published textbook matings; Rex is always the sire and Bess the dam.
static const QString kSonAndMother = QStringLiteral("Rex=Max/Bess");
// Each entry reads child=sire/dam, and entries are joined by semicolons, as the expected lines
// show: here Rex is the sire of Bess.
static const QString kDaughterAndFather = QStringLiteral("Bess=Rex/Molly");
// Rex and Bess share sire Max and dam Molly, each one step above both parents: 2 × (1/2)^(1+1+1) =
// 25%.
static const QString kFullSiblings = QStringLiteral("Rex=Max/Molly;Bess=Max/Molly");
// Max alone is shared, one step above each parent: (1/2)^(1+1+1) = 12.5%.
static const QString kHalfSiblings = QStringLiteral("Rex=Max/Molly;Bess=Max/Dora");
// Bess, the dam, is Rex's granddam through Molly: two steps on the sire's side and none on hers
// give (1/2)^(2+0+1) = 12.5%.
static const QString kGrandsonAndGranddam = QStringLiteral("Rex=Max/Molly;Molly=Sam/Bess");
// The mirror of the line above on the dam's side: Rex is Bess's grandsire through Ben.
static const QString kGranddaughterAndGrandsire = QStringLiteral("Bess=Ben/Dora;Ben=Rex/Ann");
// Abe and Ann each stand two steps above both parents: 2 × (1/2)^5 = 6.25%, exactly Sweden's limit
// and under Norway's.
static const QString kFirstCousins = QStringLiteral("Rex=Max/Molly;Bess=Ben/Dora;Max=Abe/Ann;Ben=Abe/Ann");
// Max is the sire's sire, and on the dam's side a grandparent (2-3) or a
// great-grandparent (2-4).
static const QString kTwoThree = QStringLiteral("Rex=Max/Molly;Bess=Ben/Dora;Ben=Max/Ann");
// Max is one step above Rex and three above Bess: (1/2)^(1+3+1) = 3.125%, printed as 3.13%.
static const QString kTwoFour = QStringLiteral("Rex=Max/Molly;Bess=Ben/Dora;Ben=Cal/Cora;Cal=Max/Ann");
// Max at 2-3 and at 2-4: 6.25% + 3.125%.
static const QString kTwoThreeAndFour = QStringLiteral("Rex=Max/Molly;Bess=Ben/Dora;Ben=Max/Ann;Dora=Cal/Cora;Cal=Max/Eve");

// Rex is the sire and Bess the dam over five generations unless a row asks for fewer; boxes the
// family string does not reach stay empty, which is how outcrossWithEmptyBoxes gets 8 named boxes.
static MemoryPedigree mating(const QString &family, int generations = 5)
{
    return pedigreeOf(parseFamily(family), QStringLiteral("Rex"), QStringLiteral("Bess"), generations);
}

// The lines each rule gives when it passes; rows compare whole lists, so the lines must also come
// in the order shown.
static const QString kNoParent = QStringLiteral("OK: no parent \u00d7 offspring");
static const QString kNoSiblings = QStringLiteral("OK: no full siblings");
static const QString kNoGrandparent = QStringLiteral("OK: no grandparent \u00d7 grandchild");
static const QString kNorwayOk = QStringLiteral("OK: litter COI under 12.5% over five generations");
static const QString kSwedenOk = QStringLiteral("OK: litter COI at most 6.25% over five generations");

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that its
// namesake reads with QFETCH, once per row.
class TestBreedingRules : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the default locale so the percentages in the expected lines do not follow the
    // machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // One row per mating and choice: the family string, the generations in force, the choice, and
    // the exact lines check must return.
    void rules_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("generations");
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QStringList>("lines");
        using namespace BreedingRules;
        // A breaking line is the rule's text, an em dash and a reason naming the dogs or the
        // figure, so the rows below append only the reason.
        const QString breaksParent = QStringLiteral("Breaks: no parent \u00d7 offspring \u2014 ");
        const QString breaksSiblings = QStringLiteral("Breaks: no full siblings \u2014 ");
        const QString breaksGrandparent = QStringLiteral("Breaks: no grandparent \u00d7 grandchild \u2014 ");
        const QString norwayBreaks = QStringLiteral("Breaks: litter COI under 12.5% over five generations \u2014 ");
        const QString swedenBreaks = QStringLiteral("Breaks: litter COI at most 6.25% over five generations \u2014 ");

        // The United Kingdom: parent x offspring and full siblings only.
        QTest::newRow("UK son x mother") << kSonAndMother << 5 << preset(UnitedKingdom)
                                         << QStringList{breaksParent + "Bess is the dam of Rex", kNoSiblings};
        // The father × daughter mirror: the parent relation is found through the dam's own parents
        // as well.
        QTest::newRow("UK father x daughter") << kDaughterAndFather << 5 << preset(UnitedKingdom)
                                              << QStringList{breaksParent + "Rex is the sire of Bess", kNoSiblings};
        // Two identical parents break the sibling rule but not the parent rule.
        QTest::newRow("UK full siblings")
            << kFullSiblings << 5 << preset(UnitedKingdom)
            << QStringList{kNoParent, breaksSiblings + "Rex and Bess have the same sire and dam"};
        // Sharing only the sire is no UK break, though Norway below rejects the same 12.5%.
        QTest::newRow("UK half siblings") << kHalfSiblings << 5 << preset(UnitedKingdom)
                                          << QStringList{kNoParent, kNoSiblings};
        // The granddam relation is not among the UK rules; the Netherlands row below breaks on
        // this same family.
        QTest::newRow("UK grandson x granddam") << kGrandsonAndGranddam << 5 << preset(UnitedKingdom)
                                                << QStringList{kNoParent, kNoSiblings};
        // The relation rules are judged on three generations too, unlike the Norway and Sweden
        // rows, which are not judged under five.
        QTest::newRow("UK full siblings in three generations")
            << kFullSiblings << 3 << preset(UnitedKingdom)
            << QStringList{kNoParent, breaksSiblings + "Rex and Bess have the same sire and dam"};

        // The Netherlands: the grandparents too, on either side.
        QTest::newRow("NL son x mother") << kSonAndMother << 5 << preset(Netherlands)
                                         << QStringList{breaksParent + "Bess is the dam of Rex", kNoSiblings,
                                                        kNoGrandparent};
        // The reason names the chain from the older dog down to the litter's parent.
        QTest::newRow("NL grandson x granddam")
            << kGrandsonAndGranddam << 5 << preset(Netherlands)
            << QStringList{kNoParent, kNoSiblings, breaksGrandparent + "Bess is the dam of Molly, the dam of Rex"};
        QTest::newRow("NL granddaughter x grandsire")
            << kGranddaughterAndGrandsire << 5 << preset(Netherlands)
            << QStringList{kNoParent, kNoSiblings, breaksGrandparent + "Rex is the sire of Ben, the sire of Bess"};
        // Half siblings and first cousins break none of the three relation rules; only a COI rule
        // tells them apart.
        QTest::newRow("NL half siblings") << kHalfSiblings << 5 << preset(Netherlands)
                                          << QStringList{kNoParent, kNoSiblings, kNoGrandparent};
        QTest::newRow("NL first cousins") << kFirstCousins << 5 << preset(Netherlands)
                                          << QStringList{kNoParent, kNoSiblings, kNoGrandparent};

        // Norway: 12.5% over five generations is already too much.
        QTest::newRow("Norway full siblings 25%")
            << kFullSiblings << 5 << preset(Norway)
            << QStringList{norwayBreaks + "the COI is 25.00%; the puppies would get a breeding ban"};
        // 12.5% is not under 12.5%, so a figure equal to the limit already breaks.
        QTest::newRow("Norway half siblings 12.5%")
            << kHalfSiblings << 5 << preset(Norway)
            << QStringList{norwayBreaks + "the COI is 12.50%; the puppies would get a breeding ban"};
        // A different relation with the same 12.5%: the rule goes by the figure alone.
        QTest::newRow("Norway grandson x granddam 12.5%")
            << kGrandsonAndGranddam << 5 << preset(Norway)
            << QStringList{norwayBreaks + "the COI is 12.50%; the puppies would get a breeding ban"};
        // 6.25% passes Norway here and sits exactly at Sweden's limit in the rows below.
        QTest::newRow("Norway first cousins 6.25%") << kFirstCousins << 5 << preset(Norway) << QStringList{kNorwayOk};
        // With fewer than five generations the COI rule gives a not-judged line instead of a
        // verdict, even for full siblings at 25% in the next row.
        QTest::newRow("Norway three generations")
            << kHalfSiblings << 3 << preset(Norway)
            << QStringList{"Not judged: this pedigree has 3 generations; the rule counts five"};
        QTest::newRow("Norway four generations")
            << kFullSiblings << 4 << preset(Norway)
            << QStringList{"Not judged: this pedigree has 4 generations; the rule counts five"};

        // Sweden: above 6.25% goes against the recommendation; 6.25% does not.
        QTest::newRow("Sweden first cousins 6.25%") << kFirstCousins << 5 << preset(Sweden) << QStringList{kSwedenOk};
        // Above 6.25% the reason speaks of the recommendation, not of Norway's ban.
        QTest::newRow("Sweden half siblings 12.5%")
            << kHalfSiblings << 5 << preset(Sweden)
            << QStringList{swedenBreaks + "the COI is 12.50%, against the recommendation"};
        // Max at 2-3: (1/2)^(1+2+1) = 6.25%, equal to the limit, which passes.
        QTest::newRow("Sweden 2-3 6.25%") << kTwoThree << 5 << preset(Sweden) << QStringList{kSwedenOk};
        // Max counted at 2-3 and at 2-4: 6.25% + 3.125% = 9.375%, printed as 9.38%.
        QTest::newRow("Sweden 2-3 and 2-4 9.38%")
            << kTwoThreeAndFour << 5 << preset(Sweden)
            << QStringList{swedenBreaks + "the COI is 9.38%, against the recommendation"};
        QTest::newRow("Sweden three generations")
            << kFirstCousins << 3 << preset(Sweden)
            << QStringList{"Not judged: this pedigree has 3 generations; the rule counts five"};

        // Custom: each limit only when set; the COI limit is reached at it.
        QTest::newRow("custom COI at the limit")
            << kHalfSiblings << 5 << custom(12.5, 0, 0) << QStringList{"Breaks: COI under 12.50% \u2014 the COI is 12.50%"};
        // Raising the limit by 0.01 lets 12.5% pass; the limit is printed with two decimals.
        QTest::newRow("custom COI under the limit")
            << kHalfSiblings << 5 << custom(12.51, 0, 0) << QStringList{"OK: COI under 12.51%"};
        // Max at 2-4 comes into view with the fourth generation.
        QTest::newRow("custom COI, 2-4 in five generations")
            << kTwoFour << 5 << custom(3, 0, 0) << QStringList{"Breaks: COI under 3.00% \u2014 the COI is 3.13%"};
        // Three generations stop before Max's place at 2-4, so no common ancestor is seen and a
        // COI of 0 passes.
        QTest::newRow("custom COI, 2-4 in three generations")
            << kTwoFour << 3 << custom(3, 0, 0) << QStringList{"OK: COI under 3.00%"};
        // Half siblings in three generations, filled in: 13 different dogs in 14 places.
        QTest::newRow("custom floor above the share")
            << kHalfSiblings << 3 << custom(0, 93, 0)
            << QStringList{"Breaks: different ancestors at least 93% \u2014 13 of 14 are different (92.9%)"};
        // 92.9% is at least 92%, so the floor is met.
        QTest::newRow("custom floor under the share")
            << kHalfSiblings << 3 << custom(0, 92, 0) << QStringList{"OK: different ancestors at least 92%"};
        const QString closest3 = QStringLiteral("common ancestors no nearer than 3-3 (a + b at least 6)");
        // Abe and Ann stand at 3-3, and a + b = 6 meets the limit.
        QTest::newRow("closest 3, first cousins 3-3") << kFirstCousins << 5 << custom(0, 0, 3)
                                                      << QStringList{"OK: " + closest3};
        // 2 + 4 = 6 passes as well: the rule adds both generations rather than asking each side to
        // be 3 or more.
        QTest::newRow("closest 3, 2-4") << kTwoFour << 5 << custom(0, 0, 3) << QStringList{"OK: " + closest3};
        // 2 + 3 = 5 is under 6; the reason names the common ancestor and its place.
        QTest::newRow("closest 3, 2-3") << kTwoThree << 5 << custom(0, 0, 3)
                                        << QStringList{"Breaks: " + closest3 + " \u2014 Max stands at 2-3"};
        // The dam is her son's dam: generation 2 on the sire's side, 1 on her own.
        QTest::newRow("closest 3, son x mother 2-1")
            << kSonAndMother << 5 << custom(0, 0, 3) << QStringList{"Breaks: " + closest3 + " \u2014 Bess stands at 2-1"};
        // The limit n-n asks for a + b of at least 2n, as 2-2 gives 4 and 3-3 gives 6, so 4 asks
        // for 8 and Abe's 3-3 breaks.
        QTest::newRow("closest 4, first cousins 3-3")
            << kFirstCousins << 5 << custom(0, 0, 4)
            << QStringList{"Breaks: common ancestors no nearer than 4-4 (a + b at least 8) \u2014 Abe stands at 3-3"};
        // Each limit in force gives its own line in a fixed order: 12.5% breaks 10, 92.9%
        // different ancestors passes 30, and Max at 2-2 meets a + b at least 4.
        QTest::newRow("custom, all three")
            << kHalfSiblings << 3 << custom(10, 30, 2)
            << QStringList{"Breaks: COI under 10.00% \u2014 the COI is 12.50%", "OK: different ancestors at least 30%",
                           "OK: common ancestors no nearer than 2-2 (a + b at least 4)"};

        // The single line for a choice with nothing to judge, shared by the three rows below.
        const QStringList none{"No breeding rules chosen (Preferences > Breeding Rules)"};
        QTest::newRow("none") << kFullSiblings << 5 << preset(None) << none;
        QTest::newRow("custom without limits") << kFullSiblings << 5 << custom(0, 0, 0) << none;
        // kRuleSets equals the number of rule set names, so it is one past the last set and reads
        // like None.
        QTest::newRow("unknown set") << kFullSiblings << 5 << preset(kRuleSets) << none;
    }
    void rules()
    {
        QFETCH(QString, family);
        QFETCH(int, generations);
        QFETCH(Choice, choice);
        QFETCH(QStringList, lines);
        // Every other box named by a dog of its own: a complete pedigree,
        // judged on its relations.
        const MemoryPedigree record = filledIn(mating(family, generations));
        // The whole list is compared, so an extra line, a missing one or a changed order fails the
        // row.
        QCOMPARE(BreedingRules::check(choice, record, PedigreeAnalysis::analyse(record)), lines);
    }

    // A rule on different ancestors or on the closest common ancestor is not
    // judged when fewer than 90% of the boxes it counts hold a name; a COI
    // rule is judged and says how many boxes are filled.
    void incompletePedigrees_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("generations");
        QTest::addColumn<int>("emptyGeneration");  // the dam side's boxes emptied in it
        QTest::addColumn<int>("empty");
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QStringList>("lines");
        const QString avk50 = QStringLiteral("different ancestors at least 50%");
        // 14 boxes: 13 named (92.9%) is judged, 12 (85.7%) is not.
        QTest::newRow("three generations, 1 of 14 empty")
            << kHalfSiblings << 3 << 3 << 1 << custom(0, 50, 0) << QStringList{"OK: " + avk50};
        // 12 of 14 is 85.7%, under 90%, so the line counts the empty boxes and names the rule
        // instead of a verdict.
        QTest::newRow("three generations, 2 of 14 empty")
            << kHalfSiblings << 3 << 3 << 2 << custom(0, 50, 0)
            << QStringList{"Not judged: 2 of 14 boxes are empty (" + avk50 + ")"};
        // 62 boxes: 56 named (90.3%) is judged, 55 (88.7%) is not.
        QTest::newRow("five generations, 6 of 62 empty")
            << kHalfSiblings << 5 << 5 << 6 << custom(0, 50, 0) << QStringList{"OK: " + avk50};
        // 55 of 62 is 88.7%, just under 90%.
        QTest::newRow("five generations, 7 of 62 empty")
            << kHalfSiblings << 5 << 5 << 7 << custom(0, 50, 0)
            << QStringList{"Not judged: 7 of 62 boxes are empty (" + avk50 + ")"};
        // Closest common ancestor 3 counts generations 1 to 4 (30 boxes): the
        // fifth's empty boxes leave it judged, 27 of 30 named (90%) too.
        const QString closest3 = QStringLiteral("common ancestors no nearer than 3-3 (a + b at least 6)");
        // All 16 dam-side boxes of the fifth generation are emptied, yet none lies among the 30
        // boxes this rule counts, so it is judged and breaks on Max at 2-3.
        QTest::newRow("closest 3, 16 empty in the fifth generation")
            << kTwoThree << 5 << 5 << 16 << custom(0, 0, 3)
            << QStringList{"Breaks: " + closest3 + " — Max stands at 2-3"};
        // 27 of 30 named is exactly 90%, which is still judged.
        QTest::newRow("closest 3, 3 of 30 empty")
            << kTwoThree << 5 << 4 << 3 << custom(0, 0, 3)
            << QStringList{"Breaks: " + closest3 + " — Max stands at 2-3"};
        // 26 of 30 named is 86.7%, which is not.
        QTest::newRow("closest 3, 4 of 30 empty")
            << kTwoThree << 5 << 4 << 4 << custom(0, 0, 3)
            << QStringList{"Not judged: 4 of 30 boxes are empty (" + closest3 + ")"};
        // The COI rules: judged, with the boxes filled shown under 90%.
        QTest::newRow("Norway, 7 of 62 empty")
            << kHalfSiblings << 5 << 5 << 7 << preset(BreedingRules::Norway)
            << QStringList{"Breaks: litter COI under 12.5% over five generations — the COI is 12.50%; the puppies "
                           "would get a breeding ban (boxes filled: 55 of 62)"};
        // 56 of 62 is 90.3%, so no boxes-filled note follows the COI line.
        QTest::newRow("custom COI, 6 of 62 empty")
            << kHalfSiblings << 5 << 5 << 6 << custom(12.51, 0, 0) << QStringList{"OK: COI under 12.51%"};
    }
    // Starts from a filled-in pedigree and empties boxes, so between rows of one family only the
    // emptied boxes differ.
    void incompletePedigrees()
    {
        QFETCH(QString, family);
        QFETCH(int, generations);
        QFETCH(int, emptyGeneration);
        QFETCH(int, empty);
        QFETCH(Choice, choice);
        QFETCH(QStringList, lines);
        // Emptied boxes are counted back from the last dam-side box of the chosen generation.
        MemoryPedigree record = filledIn(mating(family, generations));
        // Emptied from the last box of the generation inwards, away from the
        // textbook dogs near the top.
        for (int i = 0; i < empty; ++i)
            record.setSlot(Slots::name(QStringLiteral("Dam"), emptyGeneration, Slots::slotsInGeneration(emptyGeneration) - i),
                           QString());
        QCOMPARE(BreedingRules::check(choice, record, PedigreeAnalysis::analyse(record)), lines);
    }

    // The breeder's outcross: 8 of 62 boxes named, no common ancestor.
    void outcrossWithEmptyBoxes()
    {
        // No dog appears twice: Rex and Bess, Max, Molly, Ben and Dora, then Abe and Ann name 2 +
        // 4 + 2 boxes, so 8 of 62 are named and the COI is 0.
        const MemoryPedigree record = mating(QStringLiteral("Rex=Max/Molly;Bess=Ben/Dora;Max=Abe/Ann"));
        const PedigreeAnalysis::Result result = PedigreeAnalysis::analyse(record);
        QCOMPARE(result.filled, 8);
        QCOMPARE(result.coi, 0.0);
        // 8 of 62 named leaves the COI line passing with a filled note, 54 empty leave the floor
        // unjudged, and of the 30 boxes the closest rule counts, 22 are empty.
        QCOMPARE(BreedingRules::check(custom(6.25, 60, 3), record, result),
                 (QStringList{"OK: COI under 6.25% (boxes filled: 8 of 62)",
                              "Not judged: 54 of 62 boxes are empty (different ancestors at least 60%)",
                              "Not judged: 22 of 30 boxes are empty (common ancestors no nearer than 3-3 (a + b at "
                              "least 6))"}));
    }

    // The rules judge the COI over the generations in force; where the
    // figure with the ancestry repeated dogs bring gives another verdict,
    // the line says so after its own.
    void repeatedFigureVerdict_data()
    {
        QTest::addColumn<int>("xanOnTheDamSide");
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("line");
        // 1.56% over five generations, 1.95% with Queen's 3-6.
        QTest::newRow("passes over five, breaks counting the join")
            << 5 << custom(1.6, 0, 0)
            << "OK: COI under 1.60% — counting the ancestors repeated dogs bring: breaks";
        // Unlike the row above, where 1.56% passes 1.6 and 1.95% breaks it, both figures break
        // 1.5, so no second verdict is added and the reason gives the five-generation figure.
        QTest::newRow("both break") << 5 << custom(1.5, 0, 0) << "Breaks: COI under 1.50% — the COI is 1.56%";
        // Queen's 3-6 adds (1/2)^(3+6-1) = 0.39%, so 1.56% becomes 1.95%, and both stay under 2.
        QTest::newRow("both pass") << 5 << custom(2, 0, 0) << "OK: COI under 2.00%";
        // 3.91% either way.
        QTest::newRow("one figure") << 4 << custom(3.9, 0, 0) << "Breaks: COI under 3.90% — the COI is 3.91%";
    }
    void repeatedFigureVerdict()
    {
        QFETCH(int, xanOnTheDamSide);
        QFETCH(Choice, choice);
        QFETCH(QString, line);
        // Complete but for the boxes above Xan's second place, whose
        // emptiness makes the join.
        MemoryPedigree record = filledIn(repeatedDogBringsAncestry(xanOnTheDamSide));
        // Only rows with a value under 5 empty the two fifth-generation dam boxes named below; the
        // row with 5 stays complete.
        if (xanOnTheDamSide < 5)
            for (const char *slot : {"DamGGGGP1", "DamGGGGP2"})
                record.setSlot(QLatin1String(slot), QString());
        const PedigreeAnalysis::Result result = PedigreeAnalysis::analyse(record);
        // Exactly one line: a second verdict is appended to the COI line, not given a line of its
        // own.
        QCOMPARE(BreedingRules::check(choice, record, result), QStringList{line});
        // The planner's figures judge alike.
        QCOMPARE(BreedingRules::check(choice, record, PedigreeAnalysis::figures(record)), QStringList{line});
    }

    // A dog is one dog in all its boxes: a relation that shows only by
    // joining boxes (its key, or its parents typed in another box) counts.
    void relationsOverJoinedDogs_data()
    {
        // A flat list of box name and value pairs; the key "Generations" sets the generations in
        // force instead of a box.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("ruleSet");
        QTest::addColumn<QString>("line");
        // Molly's parents are typed where she stands again as Max's dam.
        QTest::newRow("grand-dam through another box")
            << QStringList{"SireP1", "Rex", "SireGP1", "Max", "SireGP2", "Molly", "SireGGP1", "Tom",
                           "SireGGP2", "<CHAMP>MOLLY</CHAMP>", "SireGGGP3", "Sam", "SireGGGP4", "Bess", "DamP1", "Bess"}
            << int(BreedingRules::Netherlands)
            << QStringLiteral("Breaks: no grandparent \u00d7 grandchild \u2014 Bess is the dam of Molly, the dam of Rex");
        // Bess typed with tags around her name, in capitals or with trailing spaces is still one
        // dog, so the parent relation is found.
        QTest::newRow("dam typed another way")
            << QStringList{"SireP1", "Rex", "SireGP2", "<CHAMP>Bess</CHAMP>", "DamP1", "BESS  "}
            << int(BreedingRules::UnitedKingdom)
            << QStringLiteral("Breaks: no parent \u00d7 offspring \u2014 Bess is the dam of Rex");
        // The sire appears as the dam's sire on the dam's side only.
        QTest::newRow("sire as the dam's sire")
            << QStringList{"SireP1", "Rex", "DamP1", "Bess", "DamGP1", "rex"} << int(BreedingRules::UnitedKingdom)
            << QStringLiteral("Breaks: no parent \u00d7 offspring \u2014 Rex is the sire of Bess");
        // Max and Molly typed in both parents' boxes, once in another case, still make Rex and
        // Bess full siblings.
        QTest::newRow("siblings, parents typed two ways")
            << QStringList{"SireP1", "Rex", "SireGP1", "Max", "SireGP2", "Molly", "DamP1", "Bess",
                           "DamGP1", "Max", "DamGP2", "molly"}
            << int(BreedingRules::UnitedKingdom)
            << QStringLiteral("Breaks: no full siblings \u2014 Rex and Bess have the same sire and dam");
        // Molly's dam stands only in the fifth generation: joined with five
        // generations in force, out of sight with three.
        const QStringList farBoxes = {"SireP1", "Rex", "SireGP1", "Max", "SireGP2", "Molly", "SireGGGP1", "Molly",
                                      "SireGGGGP2", "Bess", "DamP1", "Bess"};
        // Molly stands again in the fourth generation with her dam Bess above her in the fifth, so
        // the join needs five generations to see that Bess is Rex's granddam.
        QTest::newRow("five generations in force")
            << QStringList{"Generations", "5"} + farBoxes << int(BreedingRules::Netherlands)
            << QStringLiteral("Breaks: no grandparent \u00d7 grandchild \u2014 Bess is the dam of Molly, the dam of Rex");
        // With three generations in force the fifth-generation box is out of sight, and the
        // relation passes.
        QTest::newRow("three generations in force")
            << QStringList{"Generations", "3"} + farBoxes << int(BreedingRules::Netherlands)
            << QStringLiteral("OK: no grandparent \u00d7 grandchild");
    }
    void relationsOverJoinedDogs()
    {
        QFETCH(QStringList, boxes);
        QFETCH(int, ruleSet);
        QFETCH(QString, line);
        MemoryPedigree record;
        // The index steps by two so that each box name is read together with its value.
        for (qsizetype i = 0; i < boxes.size(); i += 2) {
            if (boxes.at(i) == QLatin1String("Generations"))
                record.setGenerations(boxes.at(i + 1).toInt());
            else
                record.setSlot(boxes.at(i), boxes.at(i + 1));
        }
        // The rows store the set as an int, which preset takes as it stands.
        const QStringList lines = BreedingRules::check(preset(ruleSet), record, PedigreeAnalysis::analyse(record));
        // Only the line for the rule under study must be present; other lines the set gives are
        // ignored, and on failure every line is printed.
        QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // What the settings file holds: only the forms written read back; any
    // other value reads as 0.
    void settingsForms_data()
    {
        // One text is read by all four parsers, each with its own accepted range; anything else
        // reads as 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ruleSet");
        QTest::addColumn<double>("coiLimit");
        QTest::addColumn<int>("avkFloor");
        QTest::addColumn<int>("closest");
        QTest::newRow("0") << "0" << 0 << 0.0 << 0 << 0;
        QTest::newRow("1") << "1" << 1 << 1.0 << 1 << 1;
        QTest::newRow("5") << "5" << 5 << 5.0 << 5 << 5;
        // 6 is past the last rule set and past the closest-ancestor range, yet a valid COI limit
        // and floor.
        QTest::newRow("6") << "6" << 0 << 6.0 << 6 << 0;
        // 100 is the top of both the COI limit and the floor; 101 in the next row is past both.
        QTest::newRow("100") << "100" << 0 << 100.0 << 100 << 0;
        QTest::newRow("101") << "101" << 0 << 0.0 << 0 << 0;
        // The COI limit keeps up to two decimals; the whole-number fields read the same text as 0.
        QTest::newRow("6.25") << "6.25" << 0 << 6.25 << 0 << 0;
        QTest::newRow("12.5") << "12.5" << 0 << 12.5 << 0 << 0;
        QTest::newRow("100.01") << "100.01" << 0 << 0.0 << 0 << 0;
        QTest::newRow("three decimals") << "6.255" << 0 << 0.0 << 0 << 0;
        // A decimal comma is rejected, so a limit written under a comma locale would not read
        // back.
        QTest::newRow("comma") << "6,25" << 0 << 0.0 << 0 << 0;
        QTest::newRow("bare point") << "5." << 0 << 0.0 << 0 << 0;
        QTest::newRow("leading point") << ".5" << 0 << 0.0 << 0 << 0;
        QTest::newRow("exponent") << "1e1" << 0 << 0.0 << 0 << 0;
        QTest::newRow("negative") << "-1" << 0 << 0.0 << 0 << 0;
        QTest::newRow("plus") << "+3" << 0 << 0.0 << 0 << 0;
        // A leading zero is rejected in every field, even where the value would be in range.
        QTest::newRow("leading zero") << "03" << 0 << 0.0 << 0 << 0;
        QTest::newRow("word") << "Norway" << 0 << 0.0 << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0.0 << 0 << 0;
        // A trailing zero decimal is a valid COI limit, but not a whole number for the other
        // fields.
        QTest::newRow("3.0") << "3.0" << 0 << 3.0 << 0 << 0;
    }
    void settingsForms()
    {
        QFETCH(QString, text);
        QFETCH(int, ruleSet);
        QFETCH(double, coiLimit);
        QFETCH(int, avkFloor);
        QFETCH(int, closest);
        // All four parsers see the same text, so each row shows how every field reads it.
        QCOMPARE(BreedingRules::ruleSetFromText(text), ruleSet);
        QCOMPARE(BreedingRules::coiLimitFromText(text), coiLimit);
        QCOMPARE(BreedingRules::avkFloorFromText(text), avkFloor);
        QCOMPARE(BreedingRules::closestFromText(text), closest);
    }

    void limitWritten_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << "0";
        QTest::newRow("whole") << 5.0 << "5";
        QTest::newRow("one decimal") << 12.5 << "12.5";
        QTest::newRow("two decimals") << 6.25 << "6.25";
        QTest::newRow("hundred") << 100.0 << "100";
        // 3.125001 is rounded to two decimals, and the text reads back as 3.13, which writes again
        // unchanged.
        QTest::newRow("rounded to two") << 3.125001 << "3.13";
    }
    // Written in the form that reads back, whatever the user's locale.
    void limitWritten()
    {
        QFETCH(double, limit);
        QFETCH(QString, text);
        // The German locale writes a decimal comma, which the parser rejects, so the writer must
        // not follow the default locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString written = BreedingRules::coiLimitText(limit);
        // Restored before QCOMPARE, because a failing QCOMPARE returns at once and would leave
        // German in force for the rows and tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(written, text);
        // Reading the text back and writing it again must give the same text, so a saved limit
        // stays the same each time it is read and written again.
        QCOMPARE(BreedingRules::coiLimitText(BreedingRules::coiLimitFromText(written)), text);
    }

    void ruleSetNames()
    {
        // Six names, None first and Custom last; the count check ties kRuleSets to this list,
        // which the "unknown set" row relies on.
        QCOMPARE(BreedingRules::ruleSetNames(),
                 (QStringList{"None", "United Kingdom (The Kennel Club)", "Netherlands (Raad van Beheer)",
                              "Norway (Norsk Kennel Klub)", "Sweden (Svenska Kennelklubben)", "Custom"}));
        QCOMPARE(BreedingRules::ruleSetNames().size(), BreedingRules::kRuleSets);
    }
};

// QTEST_MAIN supplies a main that creates the application object and runs every private slot; the
// moc include carries the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestBreedingRules)
#include "tst_breedingrules.moc"
