# rules and Rirur tests
