#pragma once
// Generated closed populations for the deep-ancestry tests, an independent
// count of Wright's paths over them, and their dogs as a folder of pedigrees.
#include "LibraryFiles.h"

#include "core/PedigreeRecord.h"
#include "library/FamilyTree.h"

#include <QMap>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

// A library given as (dog, sire, dam) triples, one file a dog naming its
// parents; "" is unknown.
inline FamilyTree treeFrom(const QList<QStringList> &triples)
{
    QList<LibraryIndex::FileEntry> files;
    for (const QStringList &t : triples) {
        LibraryIndex::FileEntry file;
        file.stamp.path = QStringLiteral("/lib/") + t.at(0) + QStringLiteral(".ped");
        file.dogs.append({t.at(0), {}, -1, -1});
        for (int k = 1; k <= 2; ++k)
            if (!t.at(k).isEmpty()) {
                (k == 1 ? file.dogs[0].sire : file.dogs[0].dam) = int(file.dogs.size());
                file.dogs.append({t.at(k), {}, -1, -1});
            }
        files << file;
    }
    return FamilyTree(files);
}

// A closed population bred in discrete generations: `layers` generations of
// `width` dogs (half sires, half dams), founders first; every other dog has a
// random sire and dam of the generation before.
struct Population {
    QList<QStringList> triples;
    QStringList lastSires;
    QStringList lastDams;
};
inline Population closedPopulation(int layers, int width, quint32 seed)
{
    QRandomGenerator random(seed);
    Population population;
    QStringList previous;
    for (int layer = 0; layer < layers; ++layer) {
        QStringList current;
        for (int i = 0; i < width; ++i) {
            const QString name = QStringLiteral("G%1 D%2").arg(layer).arg(i);
            QString sire;
            QString dam;
            if (layer > 0) {
                sire = previous.at(2 * int(random.bounded(width / 2)));
                dam = previous.at(2 * int(random.bounded(width / 2)) + 1);
            }
            population.triples << QStringList{name, sire, dam};
            current << name;
        }
        previous = current;
    }
    for (int i = 0; i < width; i += 2) {
        population.lastSires << previous.at(i);
        population.lastDams << previous.at(i + 1);
    }
    return population;
}

// A population of `layers` generations of `width` dogs named "L<layer>
// N<i>", sires at even places; each dog's parents come from any of the three
// generations before it, so one dog's ancestors stand at several distances.
inline QString mixedName(int layer, int i)
{
    return QStringLiteral("L%1 N%2").arg(layer).arg(i);
}
inline QList<QStringList> mixedPopulation(int layers, int width, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<QStringList> triples;
    for (int layer = 0; layer < layers; ++layer)
        for (int i = 0; i < width; ++i) {
            QString sire;
            QString dam;
            if (layer > 0) {
                const int from = std::max(0, layer - 3);
                sire = mixedName(from + int(random.bounded(layer - from)), 2 * int(random.bounded(width / 2)));
                dam = mixedName(from + int(random.bounded(layer - from)), 2 * int(random.bounded(width / 2)) + 1);
            }
            triples << QStringList{mixedName(layer, i), sire, dam};
        }
    return triples;
}

// Wright's formula, path by path: over every common ancestor A and every
// pair of lines from the sire and from the dam up to A that share no dog but
// A, within `depth` generations (the parents are generation 1),
// (1/2)^(n1 + n2 + 1) (1 + F_A), with n1, n2 the steps of the two lines and
// F_A counted the same way over A's own ancestry within what is left.
class PathCount
{
public:
    explicit PathCount(const QList<QStringList> &triples)
    {
        for (const QStringList &t : triples)
            m_parents[t.at(0)] = {t.at(1), t.at(2)};
    }

    double coi(const QString &sire, const QString &dam, int depth)
    {
        if (sire.isEmpty() || dam.isEmpty() || depth < 1)
            return 0;
        const auto key = std::make_tuple(sire, dam, depth);
        const auto known = m_memo.find(key);
        if (known != m_memo.end())
            return known->second;
        std::map<QString, std::vector<std::vector<QString>>> fromSire;
        std::map<QString, std::vector<std::vector<QString>>> fromDam;
        std::vector<QString> line;
        lines(sire, depth, line, fromSire);
        lines(dam, depth, line, fromDam);
        double sum = 0;
        for (const auto &[ancestor, sireLines] : fromSire) {
            const auto damLines = fromDam.find(ancestor);
            if (damLines == fromDam.end())
                continue;
            for (const auto &a : sireLines)
                for (const auto &b : damLines->second) {
                    if (!disjoint(a, b))
                        continue;
                    const int n1 = int(a.size()) - 1;
                    const int n2 = int(b.size()) - 1;
                    // A stands in generation n1 + 1; its parents in n1 + 2.
                    const int left = depth - std::max(n1, n2) - 1;
                    const auto &p = m_parents[ancestor];
                    sum += std::pow(0.5, n1 + n2 + 1) * (1 + coi(p.first, p.second, left));
                }
        }
        m_memo[key] = sum;
        return sum;
    }

    // The lines from dog (generation 1) up to each of its ancestors within
    // depth generations, by the ancestor they end at.
    QMap<QString, qint64> linesUpTo(const QString &dog, int depth)
    {
        std::map<QString, std::vector<std::vector<QString>>> into;
        std::vector<QString> line;
        lines(dog, depth, line, into);
        QMap<QString, qint64> counts;
        for (const auto &[ancestor, found] : into)
            counts.insert(ancestor, qint64(found.size()));
        return counts;
    }

    // A dog's sire and dam; "" unknown.
    std::pair<QString, QString> parents(const QString &dog) const
    {
        const auto it = m_parents.find(dog);
        return it == m_parents.end() ? std::pair<QString, QString>() : it->second;
    }

    // The named boxes (slot name, dog) of a pedigree whose parents are sire
    // and dam, filled from the population for `generations` generations.
    QList<QPair<QString, QString>> grid(const QString &sire, const QString &dam, int generations = 5) const
    {
        QList<QPair<QString, QString>> boxes;
        for (SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam}) {
            QStringList level{side == SlotId::Side::Sire ? sire : dam};
            for (int g = 1; g <= generations; ++g) {
                QStringList next;
                for (int i = 1; i <= int(level.size()); ++i) {
                    if (!level.at(i - 1).isEmpty())
                        boxes.append({SlotId(side, g, i).name(), level.at(i - 1)});
                    const auto p = parents(level.at(i - 1));
                    next << p.first << p.second;
                }
                level = next;
            }
        }
        return boxes;
    }

private:
    // Every line from dog upwards within depth generations, by the dog it ends at.
    void lines(const QString &dog, int depth, std::vector<QString> &line,
               std::map<QString, std::vector<std::vector<QString>>> &into)
    {
        if (dog.isEmpty() || depth < 1)
            return;
        line.push_back(dog);
        into[dog].push_back(line);
        const auto parents = m_parents.find(dog);
        if (parents != m_parents.end()) {
            lines(parents->second.first, depth - 1, line, into);
            lines(parents->second.second, depth - 1, line, into);
        }
        line.pop_back();
    }

    static bool disjoint(const std::vector<QString> &a, const std::vector<QString> &b)
    {
        const std::set<QString> inA(a.begin(), a.end() - 1);
        for (size_t i = 0; i + 1 < b.size(); ++i)
            if (inA.count(b[i]))
                return false;
        return true;
    }

    std::map<QString, std::pair<QString, QString>> m_parents;
    std::map<std::tuple<QString, QString, int>, double> m_memo;
};

// Wright's formula over N generations as the clubs count it, path by path,
// for one litter: every pair of lines from the sire and from the dam up to a
// common dog A, sharing no dog but A, each at most N dogs long (the parents
// are generation 1), (1/2)^(n1 + n2 + 1) (1 + F_A); F_A the same sum over
// A's parents with lines reaching at most generation N counted from the
// nearest generation A stands in. generations 0: every line counts.
class LitterPaths
{
public:
    LitterPaths(const QList<QStringList> &triples, const QString &sire, const QString &dam, int generations)
        : m_sire(sire), m_dam(dam), m_most(generations)
    {
        for (const QStringList &t : triples)
            m_parents[t.at(0)] = {t.at(1), t.at(2)};
        std::map<QString, std::vector<std::vector<QString>>> reached;
        std::vector<QString> line;
        lines(sire, generations, line, reached);
        lines(dam, generations, line, reached);
        for (const auto &[dog, found] : reached)
            for (const auto &chain : found)
                if (!m_nearest.count(dog) || m_nearest[dog] > int(chain.size()))
                    m_nearest[dog] = int(chain.size());
    }

    double coi() { return terms(m_sire, m_dam, m_most); }
    // A parent's own inbreeding within generation N of the litter.
    double inbreeding(const QString &parent)
    {
        const auto p = parentsOf(parent);
        return m_most == 0 ? terms(p.first, p.second, 0) : terms(p.first, p.second, m_most - 1);
    }

private:
    std::pair<QString, QString> parentsOf(const QString &dog) const
    {
        const auto it = m_parents.find(dog);
        return it == m_parents.end() ? std::pair<QString, QString>() : it->second;
    }

    // Lines of at most `most` dogs (0: any) from dog upwards, by the dog they end at.
    void lines(const QString &dog, int most, std::vector<QString> &line,
               std::map<QString, std::vector<std::vector<QString>>> &into) const
    {
        if (dog.isEmpty() || (most > 0 && int(line.size()) >= most))
            return;
        line.push_back(dog);
        into[dog].push_back(line);
        const auto p = parentsOf(dog);
        lines(p.first, most, line, into);
        lines(p.second, most, line, into);
        line.pop_back();
    }

    double terms(const QString &x, const QString &y, int most)
    {
        if (x.isEmpty() || y.isEmpty() || most < 0 || (m_most > 0 && most == 0))
            return 0;
        const auto key = std::make_tuple(x, y, most);
        const auto known = m_memo.find(key);
        if (known != m_memo.end())
            return known->second;
        std::map<QString, std::vector<std::vector<QString>>> up;
        std::map<QString, std::vector<std::vector<QString>>> down;
        std::vector<QString> line;
        lines(x, most, line, up);
        lines(y, most, line, down);
        double sum = 0;
        for (const auto &[ancestor, fromX] : up) {
            const auto fromY = down.find(ancestor);
            if (fromY == down.end())
                continue;
            for (const auto &a : fromX)
                for (const auto &b : fromY->second) {
                    const std::set<QString> inA(a.begin(), a.end() - 1);
                    bool apart = true;
                    for (size_t i = 0; i + 1 < b.size() && apart; ++i)
                        apart = inA.count(b[i]) == 0;
                    if (!apart)
                        continue;
                    const auto p = parentsOf(ancestor);
                    const int further = m_most == 0 ? 0 : m_most - m_nearest[ancestor];
                    const double f = m_most > 0 && further <= 0 ? 0 : terms(p.first, p.second, further);
                    sum += std::pow(0.5, double(a.size() + b.size() - 1)) * (1 + f);
                }
        }
        m_memo[key] = sum;
        return sum;
    }

    QString m_sire;
    QString m_dam;
    int m_most;
    std::map<QString, std::pair<QString, QString>> m_parents;
    std::map<QString, int> m_nearest;
    std::map<std::tuple<QString, QString, int>, double> m_memo;
};

// A litter of S x D whose sire's sire X stands again in generation
// `xOnTheDamSide` of the dam's side (D's sire line of links ends at X). X's
// dam Q is a daughter of Old, and S's dam Y another: Old is common through
// the join only, in generation 3 on the sire's side and xOnTheDamSide + 2 on
// the dam's.
inline QList<QStringList> dogAgainFurtherOut(int xOnTheDamSide)
{
    QList<QStringList> triples{{"S", "X", "Y"}, {"X", "", "Q"}, {"Y", "Yan", "Old"}, {"Q", "Old", ""},
                               {"D", xOnTheDamSide == 2 ? "X" : "C2", "M2"}};
    for (int g = 2; g < xOnTheDamSide; ++g)
        triples << QStringList{QStringLiteral("C%1").arg(g),
                               g + 1 == xOnTheDamSide ? QStringLiteral("X") : QStringLiteral("C%1").arg(g + 1),
                               QString()};
    return triples;
}

// Every dog of the population as a pedigree file of its own in folder, its
// five generations filled from the population.
inline void writePopulation(const QString &folder, const QList<QStringList> &triples)
{
    const PathCount population(triples);
    for (const QStringList &t : triples) {
        PedContent content;
        content.header = t.at(0);
        content.boxes = population.grid(t.at(1), t.at(2));
        writePed(folder + QLatin1Char('/') + t.at(0) + QStringLiteral(".ped"), content);
    }
}
