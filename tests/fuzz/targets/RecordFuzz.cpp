// The player record as the save file holds it (a hand-edited file included):
// read, brought into range, summed and written back.
#include "../FuzzTarget.h"

#include "engine/json/JsonRecord.h"
#include "gamedata/model/UserDataModel.h"

TESSIRO_FUZZ_TARGET(Record) {
    auto record = engine::json::FromText<Quofen::UserDataModel>(fuzz::Text(data, size));
    if (!record) return 0;
    record->KeepValuesInRange();
    (void)record->GetTotalStar();
    (void)engine::json::ToText(*record);
    return 0;
}
