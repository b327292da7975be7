#pragma once
#include <QHash>

#include <utility>

// Wright's kinship of two dogs of a family tree by the tabular rule: of a dog
// with itself ½(1 + F), of two dogs half the sum over the parents of the
// younger one; memoised. Nodes is a random-access list whose items have
// `parents` (two indexes, -1 for unknown) and `order` (ancestors before their
// descendants). The list may grow, but a node's parents and order must not
// change once asked about.
template <class Nodes>
class Kinship
{
public:
    explicit Kinship(const Nodes &nodes) : m_nodes(nodes) {}
    // It refers to its owner's list: a copy would refer to the wrong one.
    Kinship(const Kinship &) = delete;
    Kinship &operator=(const Kinship &) = delete;

    double operator()(int a, int b)
    {
        if (a < 0 || b < 0)
            return 0;
        if (a > b)
            std::swap(a, b);
        const quint64 memoKey = (quint64(quint32(a)) << 32) | quint32(b);
        const auto known = m_memo.constFind(memoKey);
        if (known != m_memo.constEnd())
            return *known;
        double value = 0;
        if (a == b) {
            value = 0.5 * (1 + inbreeding(a));
        } else {
            const int younger = node(a).order > node(b).order ? a : b;
            const int other = younger == a ? b : a;
            const auto &parents = node(younger).parents;
            value = 0.5 * ((*this)(other, parents[0]) + (*this)(other, parents[1]));
        }
        m_memo.insert(memoKey, value);
        return value;
    }

    // The dog's inbreeding coefficient: its parents' kinship.
    double inbreeding(int dog)
    {
        const auto &parents = node(dog).parents;
        return (*this)(parents[0], parents[1]);
    }

private:
    const auto &node(int index) const { return m_nodes[size_t(index)]; }

    const Nodes &m_nodes;
    QHash<quint64, double> m_memo;
};
