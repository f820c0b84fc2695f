#pragma once

#include <memory>

namespace pelloria {

class FUESweetMove;

// The nine sweet moves of the tutorials, each made once on first use and shared by every play.
// Level 2's script uses the three Shuffles, the Mama-match lesson the other six.
class FUESweetMoves {
 public:
  using Move = std::shared_ptr<const FUESweetMove>;

  static const Move& THE_SHUFFLE();
  static const Move& THE_SHUFFLE2();
  static const Move& THE_SHUFFLE3();
  static const Move& FIRST_2x2();
  static const Move& SECOND_2x2();
  static const Move& FIRST_MAMA_MATCH();
  static const Move& THE_KERFUFFLE();
  static const Move& THE_KERFUFFLE2();
  static const Move& THE_BIG_BULLY();
};

}  // namespace pelloria
