// Holds the Qt resources of the programs.
