#pragma once
// Reading a class's table of virtual operations, to check that its entries
// stand in the intended order.
//
// With the Itanium C++ ABI that GCC uses (on MinGW too), a pointer to a
// virtual member function holds 1 + the byte offset of its entry in the
// table, so entries can be compared by number. A virtual destructor takes two
// neighbouring entries, the complete-object destructor and the deleting
// destructor; declared first, it stands at entries 0 and 1. The destructors
// cannot be named in C++, so they are found by their symbols.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace pixmora::testing {

// The table entry of a virtual member function; -1 when it is not virtual.
template <typename Member>
std::ptrdiff_t slotOf(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof words);
    if (words[0] % static_cast<std::ptrdiff_t>(sizeof(void*)) != 1) return -1;
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// The table an object's class stands on.
inline const void* const* classTableOf(const void* object) {
    const void* const* table = nullptr;
    std::memcpy(&table, object, sizeof table);
    return table;
}

// One expected entry: its name and the entry number the compiler gave it.
struct TableEntry {
    std::string name;
    std::ptrdiff_t slot;
};

// Every entry stands at its position in the list, counted from 0.
inline void expectEntriesInOrder(const std::vector<TableEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].slot, static_cast<std::ptrdiff_t>(i)) << "entry " << i << ": " << entries[i].name;
}

}  // namespace pixmora::testing

#define PIXMORA_STRING_OF2(x) #x
#define PIXMORA_STRING_OF(x) PIXMORA_STRING_OF2(x)
// Declares `function` as the code at the mangled symbol `symbol`.
#define PIXMORA_CODE_AT_SYMBOL(function, symbol) \
    extern "C" void function() __asm__(PIXMORA_STRING_OF(__USER_LABEL_PREFIX__) #symbol)
// Declares the complete-object and deleting destructors of pixmora::Class,
// whose name is `length` characters long, as Class##CompleteDestructor and
// Class##DeletingDestructor.
#define PIXMORA_DESTRUCTORS_OF(Class, length)                                            \
    PIXMORA_CODE_AT_SYMBOL(Class##CompleteDestructor, _ZN7pixmora##length##Class##D1Ev); \
    PIXMORA_CODE_AT_SYMBOL(Class##DeletingDestructor, _ZN7pixmora##length##Class##D0Ev)
