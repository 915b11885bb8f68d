#pragma once
// Stack operations at the front of a list (the back-action stack uses them).
// Popping an empty list, or past its end, throws std::out_of_range.
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quofen {

class ListExtension {
public:
    template <class T>
    static T Pop(std::vector<T>& list) {
        return Pop(list, 0);
    }
    template <class T>
    static T Pop(std::vector<T>& list, size_t index) {
        if (index >= list.size()) throw std::out_of_range("ListExtension::Pop: index past the end of the list");
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }
    template <class T, class U>
    static void Push(std::vector<T>& list, U&& item) {
        list.insert(list.begin(), std::forward<U>(item));
    }
};

}  // namespace Quofen
