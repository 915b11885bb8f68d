#pragma once
// A failed load or show, as the ad events carry it.
#include <string>

namespace Quofen::Ads {

struct QFAdError {
    std::string AdID;
    std::string Message;

    QFAdError() = default;
    QFAdError(std::string adID, std::string message) : AdID(std::move(adID)), Message(std::move(message)) {}

    // "ID: <id>\n Error by: <message>": the message always starts the
    // second line, after its label.
    std::string ToString() const;
};

}  // namespace Quofen::Ads
