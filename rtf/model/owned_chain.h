// The text model's records own the lists they head: words in buckets and lines, lines
// in blocks.
#pragma once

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
