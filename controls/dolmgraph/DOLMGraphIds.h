#pragma once

// Item ids of the review graphs, the bands that show them, and the help
// topics of their what's-this tips.
//
// Each graph k (1 to 4) owns four blocks of 36 ids, one per quarter
// position, and four single ids. Only the first and last id of a block are
// named. A point's id is its block's first id plus (35 - position): the
// newest quarter (position 35) has the block's first id, the oldest
// (position 0) its last. Block b holds the points of the "Quarterly" line,
// block c those of the "Moving 4 Quarter" line, z2 the growth line's label
// and z3 the graph's whole plot area; blocks a and d, z0 and z1 are never
// drawn. Graph 1's z ids equal its first four d ids (240 to 243).

namespace dolmgraph {

constexpr int cloPart0a = 1, cloPart0b = 2, cloPart0c = 3;

constexpr int cloPart1a0 = 100, cloPart1a35 = 135, cloPart1b0 = 150, cloPart1b35 = 185;
constexpr int cloPart1c0 = 200, cloPart1c35 = 235, cloPart1d0 = 240, cloPart1d35 = 275;
constexpr int cloPart1z0 = 240, cloPart1z1 = 241, cloPart1z2 = 242, cloPart1z3 = 243;

constexpr int cloPart2a0 = 300, cloPart2a35 = 335, cloPart2b0 = 350, cloPart2b35 = 385;
constexpr int cloPart2c0 = 400, cloPart2c35 = 435, cloPart2d0 = 440, cloPart2d35 = 475;
constexpr int cloPart2z0 = 490, cloPart2z1 = 491, cloPart2z2 = 492, cloPart2z3 = 493;

constexpr int cloPart3a0 = 500, cloPart3a35 = 535, cloPart3b0 = 550, cloPart3b35 = 585;
constexpr int cloPart3c0 = 600, cloPart3c35 = 635, cloPart3d0 = 640, cloPart3d35 = 675;
constexpr int cloPart3z0 = 690, cloPart3z1 = 691, cloPart3z2 = 692, cloPart3z3 = 693;

constexpr int cloPart4a0 = 700, cloPart4a35 = 735, cloPart4b0 = 750, cloPart4b35 = 785;
constexpr int cloPart4c0 = 800, cloPart4c35 = 835, cloPart4d0 = 840, cloPart4d35 = 875;
constexpr int cloPart4z0 = 890, cloPart4z1 = 891, cloPart4z2 = 892, cloPart4z3 = 893;

constexpr int cloGeneral = 999; // every item (circles), no item in particular (menus)

constexpr int firstItemId = 1;
constexpr int lastItemId = 999;
constexpr int positions = 36; // quarter positions 0 (oldest) .. 35 (the end quarter)

// Band ids: 1 the header, 2 to 5 graphs 1 to 4.
constexpr int csSection0 = 1, csSection1 = 2, csSection2 = 3, csSection3 = 4, csSection4 = 5;
constexpr int csSectionInvalid = -1;
constexpr int graphCount = 4;

// The first id of graph k's b block (the quarterly points), c block (the
// moving points), its growth-line label (z2) and its plot area (z3).
constexpr int quarterlyBase(int graph) { return graph * 200 - 50; }
constexpr int movingBase(int graph) { return graph * 200; }
constexpr int growthLineId(int graph) { return graph == 1 ? cloPart1z2 : graph * 200 + 92; }
constexpr int plotAreaId(int graph) { return graph == 1 ? cloPart1z3 : graph * 200 + 93; }
// The id of the point at a position (0 oldest .. 35 newest) of a block.
constexpr int pointId(int blockBase, int position) { return blockBase + (positions - 1 - position); }

// The band of an item: 1 to 3 the header, 100..243 graph 1 (band 2),
// 300..493 graph 2, 500..693 graph 3, 700..893 graph 4; -1 for any other id
// (244 to 299 and 999 among them).
int GetSectionByDataItemID(int item);

// The text of an item's what's-this tip: the points of one series share
// the text of their block (1000 + the block's first id, 1350 for item 357);
// any other item n has 1000 + n (1999 for the general area).
int whatsThisTextId(int item);
// The help topic the tip's link asks for: 24000 + the text id.
constexpr int moreHelpTopic(int textId) { return 24000 + textId; }
// F1 over the control.
constexpr int generalHelpTopic = 25999;

} // namespace dolmgraph
