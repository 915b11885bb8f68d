// The attribution SDK's conversion data.
#include "../FuzzTarget.h"

#include "framework/analytics/MMPAppsFlyer.h"

TESSIRO_FUZZ_TARGET(ConversionData) {
    (void)Quofen::MMPAppsFlyer::ReadConversionData(fuzz::Text(data, size));
    return 0;
}
