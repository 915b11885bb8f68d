// The song catalogue as the storage server sends it.
#include "../FuzzTarget.h"

#include "gamedata/catalogue/ListSongServersConfig.h"

TESSIRO_FUZZ_TARGET(Catalogue) {
    const auto catalogue = Quofen::ListSongServersConfig::Parse(fuzz::Text(data, size));
    if (!catalogue) return 0;
    for (int id : {0, 1, 2, -1, 101}) {
        (void)catalogue->Tessiro_GetSongData(id);
        (void)catalogue->GetSongData(id);
    }
    return 0;
}
