#pragma once
// The matching lobby's template (and the battle dialog's, which the
// framework draws), in the house look.

namespace Quofen {

class MatchingTemplates {
public:
    // Idempotent.
    static void RegisterAll();
};

}  // namespace Quofen
