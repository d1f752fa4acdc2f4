#include <string>

#include "base/cp932.h"
#include "figures/figure.h"

namespace tabulo {
namespace {

// The first use of code page 932 in a run: the first import, save or width
// pays for whatever the tables cost to make ready.
const figures::Registration firstUse{{"cp932-first-use", "", 1000000, [] {
                                          figures::Measure([] {
                                              ByteWidth(U'漢');
                                              const EncodeResult encoded = EncodeCp932(U"┌─表ab｜ｱ〜1┐");
                                              DecodeCp932(encoded.bytes);
                                          });
                                      }}};

}  // namespace
}  // namespace tabulo
