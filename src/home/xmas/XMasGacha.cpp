/*
 * Deals rarities from a shuffled bag held in the profile. TakeGacha removes the front entry,
 * stores what is left and refills the bag only when it finds it empty.
 */
#include "home/xmas/XMasGacha.h"

#include "gamedata/profile/ProfileManager.h"
#include "home/xmas/XMasRandom.h"

namespace Quofen::Tessiro {

namespace {
// Empties `box` into `bag`, a random remaining element at a time.
void Empty(std::vector<Rarity> box, std::vector<Rarity>& bag)
{
    while (!box.empty()) {
        const int i = XMasRandom::Range(0, static_cast<int>(box.size()) - 1);
        bag.push_back(box[static_cast<size_t>(i)]);
        box.erase(box.begin() + i);
    }
}
} // namespace

std::vector<Rarity> XMasGacha::GenerateGachaBox()
{
    std::vector<Rarity> bag;
    // Each triple is shuffled on its own, so each half of the bag holds one rare. The epic falls
    // on draw 4, 5 or 6, which puts two epics in consecutive bags 4 to 8 draws apart.
    Empty({Rarity::Common, Rarity::Common, Rarity::Rare}, bag);
    Empty({Rarity::Common, Rarity::Rare, Rarity::Epic}, bag);
    return bag;
}

Rarity XMasGacha::TakeGacha()
{
    auto* profile = ProfileManager::Instance();
    std::vector<Rarity> bag = profile->XMasRarities();
    if (bag.empty())
        bag = GenerateGachaBox();
    const Rarity taken = bag.front();
    bag.erase(bag.begin());
    profile->SetXMasRarities(std::move(bag));
    return taken;
}

} // namespace Quofen::Tessiro
