#pragma once

namespace pelloria {

// What the narrator says in the tutorials, by tutorial id and moment. Printable ASCII only: the
// bitmap fonts hold nothing else.
struct FUENarratorLines {
  // Id 1: dragging, merging and the first Mini Mamas.
  static constexpr const char* L1_GREETING = "Hi there! I'm your guide, and this is Pelloria. Come, let's play!";
  static constexpr const char* L1_DRAG_BUDDIES = "Drag one yellow buddy onto the other to merge them.";
  static constexpr const char* L1_ONE_MOVE_HINT = "Psst! A single move is all it takes.";
  static constexpr const char* L1_MERGE_SISTERS = "Now merge two sisters into one big 2x2!";
  static constexpr const char* L1_PRAISE_RULE =
      "Wonderful! Two buddies make a sister, and two sisters make a Mini Mama.";
  static constexpr const char* L1_FOUR_MINI_MAMAS = "Make four more Mini Mamas. Match colour and shape!";
  static constexpr const char* L1_COMPLIMENT = "You're a natural. I'm so proud of you!";

  // Id 2: the first sweet moves.
  static constexpr const char* L2_KNOW_SWEET_MOVES = "Say, do you know any sweet moves?";
  static constexpr const char* L2_APPROVE = "Great answer! Let me show you one.";
  static constexpr const char* L2_PINK_IN_ONE_DRAG = "Make a pink Mini Mama from the two pink sisters in one drag.";
  static constexpr const char* L2_RELEASE_HINT = "Make a PINK Mini Mama in 1 drag.";
  static constexpr const char* L2_NOW_YELLOW = "Sweet! Now the same move with the yellow sisters.";
  static constexpr const char* L2_LAST_PINK = "One last pink Mini Mama: the same sweet move, in one move.";
  static constexpr const char* L2_ONE_MOVE = "Make a pink Mini Mama in just one move.";

  // Id 3: the moves counter.
  static constexpr const char* L3_MOVES_COUNTER = "Keep an eye on your moves up here!";

  // Id 5: Mama matches of 2x2 tiles and three named sweet moves.
  static constexpr const char* L5_HARDER = "Ready for a bigger challenge?";
  static constexpr const char* L5_BIGGER_MAMA = "Some levels go bigger: there a Mama is made of two 2x2 tiles, a big 4x2!";
  static constexpr const char* L5_FIRST_2X2 = "First, make a Mini Mama of 2x2.";
  static constexpr const char* L5_ANOTHER_2X2 = "Lovely! Now make another one.";
  static constexpr const char* L5_MATCH_THEM = "Now match the two Mini Mamas together!";
  static constexpr const char* L5_DELIGHT = "Woohoo! Your very first Mama match!";
  static constexpr const char* L5_YELLOW_IN_ONE = "See? The yellow Mama match takes one single move.";
  static constexpr const char* L5_DO_KERFUFFLE = "Go on, do The Kerfuffle!";
  static constexpr const char* L5_KERFUFFLE_AGAIN = "Once more: The Kerfuffle!";
  static constexpr const char* L5_BIG_PUSHES_SMALL = "Fact: a bigger tile pushes smaller tiles out of its way.";
  static constexpr const char* L5_COMPLIMENT = "Fact: you are a true Pelloria star.";

  // Id 6: a stuck board.
  static constexpr const char* L6_ADVICE = "Stuck? Make a Mini Mama to open up the board.";
};

}  // namespace pelloria
