// SPDX-License-Identifier: MIT
#pragma once

#include <cstdarg>
#include <initializer_list>
#include <type_traits>
#include <vector>

// The toolkit's lists end with a null, as C variadic lists do: everything up to the first null is
// taken, the rest is ignored, and a null first element gives an empty list.
template <class T, class... Rest>
requires(std::is_convertible_v<Rest, T*>&&...) std::vector<T*> lumListUntilNull(T* first,
                                                                                Rest... rest) {
    std::vector<T*> list;
    for (T* element : {first, static_cast<T*>(rest)...}) {
        if (!element) break;
        list.push_back(element);
    }
    return list;
}

// The same from a C argument list whose elements are T pointers.
template <class T>
std::vector<T*> lumListFromVaList(T* first, va_list rest) {
    std::vector<T*> list;
    for (T* element = first; element; element = va_arg(rest, T*)) list.push_back(element);
    return list;
}
