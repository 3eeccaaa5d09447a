// Compiles the test programs' precompiled header once; never run.
int main() { return 0; }
