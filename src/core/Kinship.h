#pragma once
#include <QtGlobal>

#include <utility>
#include <vector>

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
        if (const double *known = m_memo.find(memoKey))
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
    // The memo: an open-addressed table, as a deep ancestry asks about many
    // thousands of pairs. Keys are never all ones (indexes are not negative).
    class Memo
    {
    public:
        const double *find(quint64 key) const
        {
            if (m_keys.empty())
                return nullptr;
            for (size_t i = slot(key);; i = (i + 1) & m_mask) {
                if (m_keys[i] == key)
                    return &m_values[i];
                if (m_keys[i] == kEmpty)
                    return nullptr;
            }
        }

        void insert(quint64 key, double value)
        {
            if (2 * (m_used + 1) > m_keys.size())
                grow();
            size_t i = slot(key);
            while (m_keys[i] != kEmpty && m_keys[i] != key)
                i = (i + 1) & m_mask;
            if (m_keys[i] == kEmpty)
                ++m_used;
            m_keys[i] = key;
            m_values[i] = value;
        }

    private:
        static constexpr quint64 kEmpty = ~quint64(0);

        size_t slot(quint64 key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & m_mask; }

        void grow()
        {
            std::vector<quint64> keys(m_keys.empty() ? 64 : 2 * m_keys.size(), kEmpty);
            std::vector<double> values(keys.size());
            keys.swap(m_keys);
            values.swap(m_values);
            m_mask = m_keys.size() - 1;
            m_used = 0;
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i] != kEmpty)
                    insert(keys[i], values[i]);
        }

        std::vector<quint64> m_keys;
        std::vector<double> m_values;
        size_t m_mask = 0;
        size_t m_used = 0;
    };

    const auto &node(int index) const { return m_nodes[size_t(index)]; }

    const Nodes &m_nodes;
    Memo m_memo;
};
