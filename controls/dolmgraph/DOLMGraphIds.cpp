/*
 * Maps item ids to their band and to their tip text by comparing them with the id ranges of the
 * four graphs.
 */
#include "DOLMGraphIds.h"

namespace dolmgraph {

int GetSectionByDataItemID(int item)
{
    if (item >= 1 && item <= 3)
        return csSection0;
    if (item >= 100 && item <= cloPart1z3)
        return csSection1;
    if (item >= 300 && item <= cloPart2z3)
        return csSection2;
    if (item >= 500 && item <= cloPart3z3)
        return csSection3;
    if (item >= 700 && item <= cloPart4z3)
        return csSection4;
    return csSectionInvalid;
}

int whatsThisTextId(int item)
{
    for (int graph = 1; graph <= graphCount; ++graph) {
        // The first entry is the graph's a block, 300 for graph 2; gaps between blocks, such as
        // 336 to 349, fall through to their own text.
        for (int block : {graph * 200 - 100, quarterlyBase(graph), movingBase(graph)}) {
            if (item >= block && item <= block + positions - 1)
                return 1000 + block;
        }
    }
    return 1000 + item;
}

} // namespace dolmgraph
