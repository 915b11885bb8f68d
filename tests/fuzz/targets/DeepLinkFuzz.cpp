// A link the app is opened through.
#include "../FuzzTarget.h"

#include "framework/platform/QFDeeplinkManager.h"

TESSIRO_FUZZ_TARGET(DeepLink) {
    (void)Quofen::QFDeeplinkManager::FeatureOf(fuzz::Text(data, size));
    return 0;
}
