#include <QImage>
#include <QTest>
#include <string>

#include "app/grid/picture_cache.h"

using tabulo::PictureCache;

namespace {

// A picture of a cell this size, its pixels telling which one it is.
QImage pictureOf(int size, QRgb mark)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(mark);
    return image;
}

// What a picture of this size is counted as, with its key's text.
std::size_t entryBytes(int size, std::size_t textLength)
{
    return PictureCache::kEntryBytes + textLength * sizeof(char32_t) + std::size_t(size * size * 4);
}

}  // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT

private slots:
    // A key is only noted the first time; the picture made when it comes
    // again is the one every later visit finds, whatever the look, until
    // the key has to make room.
    void aPictureIsKeptWhenItsKeyComesAgain()
    {
        PictureCache cache(1 << 20);
        const PictureCache::Key plain{U"表", 18, 15, 1};
        const PictureCache::Key selected{U"表", 18, 15, 2};
        PictureCache::Visit visit = cache.visit(plain);
        QVERIFY(!visit.picture);
        QVERIFY(!visit.again);
        QVERIFY(!cache.find(plain));
        visit = cache.visit(plain);
        QVERIFY(!visit.picture);
        QVERIFY(visit.again);
        cache.keep(plain, pictureOf(4, 0xff112233));
        QVERIFY(!cache.visit(selected).again);
        visit = cache.visit(plain);
        QVERIFY(visit.again);
        QVERIFY(visit.picture);
        QCOMPARE(visit.picture->pixel(0, 0), QRgb(0xff112233));
        QCOMPARE(cache.find(plain), visit.picture);
    }

    // Room is made from the least recently used end, counted in bytes: big
    // pictures push out as many small ones as their bytes need.
    void theLeastRecentlyUsedGoWhenTheBytesPassTheBound()
    {
        const std::u32string texts[] = {U"a", U"b", U"c", U"d"};
        const auto key = [&](int i) { return PictureCache::Key{texts[i], 18, 15, 0}; };
        PictureCache cache(3 * entryBytes(8, 1));
        for (int i = 0; i < 3; ++i)
            cache.keep(key(i), pictureOf(8, QRgb(0xff000000U + unsigned(i))));
        QCOMPARE(cache.bytes(), 3 * entryBytes(8, 1));
        QVERIFY(cache.find(key(0)));  // "a" is used again: "b" is now the oldest

        cache.keep(key(3), pictureOf(8, 0xff0000ff));
        QVERIFY(!cache.find(key(1)));
        for (int i : {0, 2, 3})
            QVERIFY2(cache.find(key(i)), qPrintable(QString::number(i)));
        QVERIFY(cache.bytes() <= cache.maxBytes());

        // A bigger picture pushes out as many old ones as its bytes need.
        cache.keep(key(1), pictureOf(12, 0xff00ff00));
        QVERIFY(cache.bytes() <= cache.maxBytes());
        QVERIFY(cache.find(key(1)));
        QVERIFY(cache.find(key(3)));
        QVERIFY(!cache.find(key(0)));
        QVERIFY(!cache.find(key(2)));
    }

    // A demoted entry stays while there is room and goes first when there
    // is none, ahead of older ones; found again, it is used like any other.
    void aDemotedEntryGoesFirst()
    {
        const std::u32string texts[] = {U"a", U"b", U"c", U"d"};
        const auto key = [&](int i) { return PictureCache::Key{texts[i], 18, 15, 0}; };
        PictureCache cache(3 * entryBytes(8, 1));
        for (int i = 0; i < 3; ++i)
            cache.keep(key(i), pictureOf(8, QRgb(0xff000000U + unsigned(i))));
        cache.demote(key(2));         // the newest
        cache.demote(key(3));         // not kept: nothing happens
        QVERIFY(cache.find(key(2)));  // still there, and used again
        cache.demote(key(2));
        cache.keep(key(3), pictureOf(8, 0xff0000ff));
        QVERIFY(!cache.find(key(2)));
        for (int i : {0, 1, 3})
            QVERIFY2(cache.find(key(i)), qPrintable(QString::number(i)));
        cache.demote(key(1));
        QVERIFY(cache.find(key(1)));  // found: the most recently used again
        cache.keep(key(2), pictureOf(8, 0xff00ff00));
        QVERIFY(!cache.find(key(0)));
        QVERIFY(cache.find(key(1)));
    }

    // A picture larger than the whole bound is still kept for its own use,
    // and it alone.
    void aPictureLargerThanTheBoundStaysAlone()
    {
        PictureCache cache(entryBytes(8, 1));
        cache.keep({U"a", 18, 15, 0}, pictureOf(8, 0xff000000));
        const QImage& big = cache.keep({U"b", 18, 15, 0}, pictureOf(32, 0xffffffff));
        QCOMPARE(big.width(), 32);
        QVERIFY(!cache.find({U"a", 18, 15, 0}));
        QCOMPARE(cache.bytes(), entryBytes(32, 1));
    }
};

QTEST_GUILESS_MAIN(PictureCacheTest)
#include "picture_cache_test.moc"
