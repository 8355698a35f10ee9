// Linked with one layer's library whole and the layers below it: that it links is the check.
int main() {
    return 0;
}
