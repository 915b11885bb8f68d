#pragma once
// The rate-us popup's logic: four or five stars go to the store review and
// mark the player as having rated; lower ratings close it; the feedback
// form thanks the player (the text itself goes nowhere).
#include <string>

#include "framework/config/IPopUpView.h"

namespace Quofen {

class RateUsActions {
public:
    static constexpr int REVIEW_MIN_STAR = 4;

    explicit RateUsActions(IPopUpView& view) : m_view(view) {}

    int starRate = -1;

    void TrackingShowPopup();
    void TrackingClosePopup();
    void OnButtonStar(int index);
    void OnButtonNever();
    void OnButtonCancel();
    void OnReviewChanged(const std::string& str) { m_contentReview = str; }
    void OnButtonSubmit();

private:
    IPopUpView& m_view;
    std::string m_contentReview;
};

}  // namespace Quofen
