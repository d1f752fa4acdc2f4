#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tabulo {

// Finished cell pictures by text and look, within a bound in bytes: when a
// new picture would pass it, the least recently used ones go first, so a
// sheet of many distinct texts keeps what the view shows instead of starting
// over. A key is first only noted as seen, without a picture: content shown
// once (a file just opened, rows scrolled past) pays for no picture that may
// never be copied again.
class PictureCache {
public:
    struct Key {
        std::u32string_view text;
        int width = 0;  // in device pixels
        int height = 0;
        std::uint8_t look = 0;  // what lies under the text, as the owner counts looks
        bool operator==(const Key&) const = default;
    };

    // What the cache knew of a key it was asked about: its picture, or null
    // when it holds none, and whether the key was met before.
    struct Visit {
        const QImage* picture = nullptr;
        bool again = false;
    };

    explicit PictureCache(std::size_t maxBytes) : m_maxBytes(maxBytes) {}

    // The entry for `key` becomes the most recently used; a new key is noted
    // as seen.
    Visit visit(const Key& key);
    // The picture kept for `key`, or null, without noting a new key.
    const QImage* find(const Key& key);
    // Keeps `picture` for a key just visited; older entries make room.
    const QImage& keep(const Key& key, QImage picture);
    // Makes `key`, when kept, the least recently used: the first to go when
    // room is needed, kept while there is room.
    void demote(const Key& key);
    void clear();

    // What the entries are counted as, pictures and bookkeeping.
    std::size_t bytes() const { return m_bytes; }
    std::size_t maxBytes() const { return m_maxBytes; }
    // Counted for each entry beside its pixels: the key, the nodes, the
    // image's header.
    static constexpr std::size_t kEntryBytes = 256;

private:
    struct Entry {
        std::u32string text;
        Key key;  // its text views the entry's own copy
        QImage picture;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    using Order = std::list<Entry>;  // most recently used first

    Order::iterator touch(const Key& key);
    static std::size_t cost(const Entry& entry);
    void makeRoom(const Entry& kept);

    std::size_t m_maxBytes;
    std::size_t m_bytes = 0;
    Order m_order;
    std::unordered_map<Key, Order::iterator, KeyHash> m_index;
};

}  // namespace tabulo
