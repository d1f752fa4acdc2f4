/*
 * Keeps the entries in a list ordered by use, with a hash index from key to list node. Every
 * lookup moves its node to the front by splicing, so nodes, iterators and the text a key views
 * never move, and eviction takes entries from the back.
 */
#include "app/grid/picture_cache.h"

#include <functional>

namespace tabulo {

std::size_t PictureCache::KeyHash::operator()(const Key& key) const
{
    // Width, height and look are packed into one number, width in the high bits, before it is
    // mixed with the text's hash.
    const auto shape = (std::uint64_t(std::uint32_t(key.width)) << 32U) ^
                       (std::uint64_t(std::uint32_t(key.height)) << 8U) ^ std::uint64_t(key.look);
    return std::hash<std::u32string_view>{}(key.text) ^ std::hash<std::uint64_t>{}(shape);
}

std::size_t PictureCache::cost(const Entry& entry)
{
    return kEntryBytes + entry.text.size() * sizeof(char32_t) + std::size_t(entry.picture.sizeInBytes());
}

PictureCache::Order::iterator PictureCache::touch(const Key& key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return m_order.end();
    m_order.splice(m_order.begin(), m_order, found->second);
    return found->second;
}

PictureCache::Visit PictureCache::visit(const Key& key)
{
    if (const auto it = touch(key); it != m_order.end())
        return {it->picture.isNull() ? nullptr : &it->picture, true};
    Entry& entry = m_order.emplace_front(Entry{std::u32string(key.text), key, {}});
    // The key's text is repointed at the entry's own copy, so the index never views the caller's
    // string.
    entry.key.text = entry.text;
    m_index.emplace(entry.key, m_order.begin());
    m_bytes += cost(entry);
    makeRoom(entry);
    return {};
}

const QImage* PictureCache::find(const Key& key)
{
    const auto it = touch(key);
    return it == m_order.end() || it->picture.isNull() ? nullptr : &it->picture;
}

const QImage& PictureCache::keep(const Key& key, QImage picture)
{
    auto it = touch(key);
    if (it == m_order.end()) {
        // A key never visited is added first, and its node is then the front one.
        visit(key);
        it = m_order.begin();
    }
    m_bytes -= cost(*it);
    it->picture = std::move(picture);
    m_bytes += cost(*it);
    makeRoom(*it);
    return it->picture;
}

// The least recently used entries go until the rest fit; the one just kept
// stays, whatever it costs.
void PictureCache::makeRoom(const Entry& kept)
{
    // The bytes can stay above the bound when the kept entry alone costs more.
    while (m_bytes > m_maxBytes && &m_order.back() != &kept) {
        const Entry& old = m_order.back();
        m_bytes -= cost(old);
        m_index.erase(old.key);
        m_order.pop_back();
    }
}

void PictureCache::demote(const Key& key)
{
    if (const auto found = m_index.find(key); found != m_index.end())
        m_order.splice(m_order.end(), m_order, found->second);
}

void PictureCache::clear()
{
    m_index.clear();
    m_order.clear();
    m_bytes = 0;
}

}  // namespace tabulo
