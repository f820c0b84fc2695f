/*
 * Holds the lines the narrator can speak on the win popup, as constant data behind three
 * accessors. GameOverPopup::chooseNarratorLine() decides which accessor to use: one of the two
 * tips on fixed levels, otherwise a row of the table. The popup then uses the pose as a texture
 * name, shows the text as it stands and passes a non-empty tag on with its achievement events.
 * Nothing here changes after start-up, and an Entry is just three pointers, so copying one is
 * cheap.
 */
#include "panels/GameOverNarratorLines.h"

#include "ui/Narrator.h"

namespace pelloria {

namespace {

using Entry = GameOverNarratorLines::Entry;
using N = Narrator;

// The draw is uniform over the rows, so a pose comes up as often as it has rows: 23 of the 69 use
// FACT, which gives it one draw in three. NUM_LINES has to match the row count. A row too many
// does not compile, but a row too few does: the last element then has a null pose and a null text,
// and the draw can reach it. A row without a tag gets "" from Entry's default, not null, and
// GameOverPopup::buildWin() relies on that when it reads tag[0].
const std::array<Entry, GameOverNarratorLines::NUM_LINES> LINES = {{
    {N::FACT, "Did you know?\nBuddies never\nforget a face."},
    {N::FACT, "Did you know?\nMama matches are\nvery motherly."},
    {N::FACT, "Did you know?\nGlass is just sand\nwith ambition."},
    {N::FACT, "Did you know?\nToxins hate being\nmerged away."},
    {N::FACT, "Did you know?\nWalls were once\nvery shy doors."},
    {N::FACT, "Did you know?\nPink is the\nloudest colour."},
    {N::FACT, "Did you know?\nBuddies can't\nwhistle. Yet."},
    {N::FACT, "Did you know?\nEvery grid dreams\nof being square."},
    {N::FACT, "Did you know?\nSand buddies are\nthe best at naps."},
    {N::FACT, "Did you know?\nA hat doubles\nyour dignity."},
    {N::FACT, "Did you know?\nGreen buddies\nsmell of mint."},
    {N::FACT, "Fun fact:\nYou are great\nat this game!"},
    {N::FACT, "Fun fact:\nThis line was\nwritten by a buddy."},
    {N::FACT, "Tip:\nDrag one buddy\nto move and\nmatch the others!"},
    {N::FACT, "I once married\na cake. It was a\nlayered romance.", GameOverNarratorLines::TAG_MARRY_CAKE},
    {N::FACT, "Psst! Our other\ngame is in the\napp store. Go look!"},
    {N::FACT, "Yellow buddies are\nmostly sunshine\nand giggles."},
    {N::FACT, "The grid has\nexactly as many\ncells as it has."},
    {N::FACT, "Moves are like\ncookies: you can\nnever have enough."},
    {N::FACT, "Undo exists\nbecause everyone\nslips sometimes."},
    {N::FACT, "Buddies merge\nout of pure\nfriendship."},
    {N::FACT, "Scientists agree:\nthat was a\nnice move."},
    {N::FACT, "A Mama match a day\nkeeps the blockers\naway."},
    {N::PONDEROUS, "Tiles touch, then merge\na new big buddy is born\nthe grid sighs softly",
     GameOverNarratorLines::TAG_HAIKU},
    {N::PONDEROUS, "What if the grid\nis playing us?"},
    {N::PONDEROUS, "Is a hat just a\nroof for your head?"},
    {N::PONDEROUS, "Where do merged\nbuddies go? Up,\nI suppose."},
    {N::PONDEROUS, "If a buddy merges\nalone, does it\nmake a sound?"},
    {N::PONDEROUS, "Every move is a\nstep. Every step\nis a move."},
    {N::PONDEROUS, "Perhaps the real\nMama was the\nfriends we made."},
    {N::PONDEROUS, "I wonder if walls\nget lonely."},
    {N::PONDEROUS, "Are we the buddies\nof someone\nelse's game?"},
    {N::PONDEROUS, "To undo,\nor not to undo?"},
    {N::PONDEROUS, "The more you merge,\nthe less there is."},
    {N::PONDEROUS, "A level won is\na level you\ncan win again."},
    {N::PONDEROUS, "What colour is\na buddy's favourite\ncolour?"},
    {N::PONDEROUS, "Maybe glass breaks\nbecause it wants\nto be free."},
    {N::PONDEROUS, "Think twice,\ndrag once."},
    {N::ENTHUSIASTIC, "Wow! You did it!\nI knew you could!"},
    {N::ENTHUSIASTIC, "That was amazing!\nDo it again!"},
    {N::ENTHUSIASTIC, "Yes! Yes! YES!\nWhat a level!"},
    {N::ENTHUSIASTIC, "You are on fire!\n(Not literally.)"},
    {N::ENTHUSIASTIC, "Incredible moves!\nThe buddies cheer!"},
    {N::ENTHUSIASTIC, "High five!\nWell, high\nwhatever-I-have!"},
    {N::BASHFUL, "Oh, you won?\nI wasn't watching...\nokay, I was."},
    {N::BASHFUL, "I'm not blushing,\nyou're blushing."},
    {N::BASHFUL, "You make merging\nlook so easy..."},
    {N::BASHFUL, "Um, that was\nreally good. Wow."},
    {N::BASHFUL, "I wrote you a\npoem, but I lost\nit. Sorry."},
    {N::BASHFUL, "Me? Cheering?\nNo, I just\nhave a cough."},
    {N::HAPPY, "Great job!"},
    {N::HAPPY, "Another one done!\nSmashing!"},
    {N::HAPPY, "That made my day!"},
    {N::HAPPY, "Lovely merging,\nfriend!"},
    {N::HAPPY, "You and me, we\nmake a good team."},
    {N::WACKY, "Banana! Sorry,\nI get excited."},
    {N::WACKY, "My full name is\nPellington Wigglesby\nBuddyface III.\nCall me Pell."},
    {N::WACKY, "I can taste colours.\nGreen tastes\nlike Tuesday."},
    {N::WACKY, "Wheee! Spin the\ngrid! Just kidding."},
    {N::WACKY, "I'm 87% jelly\nand 13% jokes."},
    {N::SAD, "It's over? Already?\nPlay another one!"},
    {N::SAD, "I'll miss this\nlevel. Sniff."},
    {N::SAD, "My last joke fell\nflat. Like glass."},
    {N::SAD, "Goodbye, level.\nYou were brave."},
    {N::CELEBRATION, "Party time!"},
    {N::CELEBRATION, "Confetti for\neverybody!"},
    {N::CELEBRATION, "Let's celebrate\nwith a merge!"},
    {N::HUNGRY, "All this merging\nmakes me hungry."},
    {N::HUNGRY, "Is it snack time?\nIt feels like\nsnack time."},
}};

// Kept outside LINES, so the random draw cannot return it; undoTip() is the one way to reach it.
// It carries no tag, so a win that shows it leaves the end quote unset.
const Entry UNDO_TIP{N::FACT, "Tip:\nUse the UNDO button to undo mistakes!"};
const Entry DRAG_OFF_TIP{N::FACT, "Tip:\nDrag OFF THE GRID\nto UNDO your move!"};

}  // namespace

// The reference is to static storage and stays valid for the whole run. The size is part of the
// type, so changing NUM_LINES changes this signature and the range of the draw together.
const std::array<Entry, GameOverNarratorLines::NUM_LINES>& GameOverNarratorLines::lines() { return LINES; }

const Entry& GameOverNarratorLines::undoTip() { return UNDO_TIP; }

const Entry& GameOverNarratorLines::dragOffTip() { return DRAG_OFF_TIP; }

}  // namespace pelloria
