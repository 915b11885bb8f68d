// A song chart as a download or the resources give it, turned into tiles and
// laid out by the generator the play loop uses.
#include "../FuzzTarget.h"

#include "gameplay/chart/SongChart.h"
#include "gameplay/rules/SeededTileRandom.h"
#include "gameplay/rules/TileGenerator.h"

#include <algorithm>

using namespace Quofen::Brevani;

TESSIRO_FUZZ_TARGET(Chart) {
    auto read = SongChart::Read(fuzz::Text(data, size));
    if (!read) return 0;
    std::vector<TileData> tiles = SongChart::ToTiles(*read.chart);
    SeededTileRandom random(7);
    TileGenerator generator(random);
    TileGenerator::Context context{read.chart->DurationNote, 1.0f, false};
    const std::size_t steps = std::min<std::size_t>(tiles.size(), 2000);
    for (std::size_t i = 0; i < steps; ++i)
        if (!generator.Next(tiles, context)) break;
    return 0;
}
