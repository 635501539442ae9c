// The text model's records own the lists they head: words in buckets and lines, lines
// in blocks. Records enter and leave a list as unique pointers.
#pragma once

#include <memory>

// Deletes a singly linked list of records, each pointing on through its next field.
template <class T>
void deleteChain(T* head)
{
    while (head != nullptr) {
        T* next = head->next;
        delete head;
        head = next;
    }
}

// Links item into the list after previous (null: at its head); the list owns it from then on.
template <class T>
T* linkIntoChain(T*& head, T* previous, std::unique_ptr<T> item)
{
    T*& link = previous != nullptr ? previous->next : head;
    item->next = link;
    link = item.release();
    return link;
}

// Takes item, which follows previous (null: it heads the list), out of the list.
template <class T>
std::unique_ptr<T> unlinkFromChain(T*& head, T* previous, T* item)
{
    (previous != nullptr ? previous->next : head) = item->next;
    item->next = nullptr;
    return std::unique_ptr<T>(item);
}
