## The Octave package as a user installs it, in a throwaway package folder:
## pkg install from the tarball alone, pkg load, the same bits as the CMake
## build's kelvaro.mex, help, test, demo and pkg uninstall. Run as
##   octave-cli package_test.m TARBALL CMAKE_MODULE_DIR SCRATCH_DIR
## with HOME inside SCRATCH_DIR. Both package lists and the prefixes lie in
## SCRATCH_DIR and the install is a local one even as root (where pkg
## installs globally by default), so the machine's own Octave packages are
## untouched.

arguments = argv ();
[tarball, cmake_module_dir, scratch] = arguments{end-2:end};
pkg ("prefix", fullfile (scratch, "packages"), fullfile (scratch, "arch"));
pkg ("local_list", fullfile (scratch, "octave_packages"));
pkg ("global_list", fullfile (scratch, "global_octave_packages"));

pkg ("install", "-local", tarball);
pkg ("load", "kelvaro");
[folder, ~, extension] = fileparts (which ("kelvaro"));
assert (extension, ".mex");
assert (strncmp (folder, scratch, numel (scratch)));

## The CMake build's module under a name of its own, so that both can be
## called in one session.
reference_dir = fullfile (scratch, "cmake-module");
mkdir (reference_dir);
copyfile (fullfile (cmake_module_dir, "kelvaro.mex"), ...
          fullfile (reference_dir, "kelvaro_cmake.mex"));
addpath (reference_dir);
rand ("seed", 1);
x = [0.1; 1; 5; 20; 100; 0.1 + 500 * rand(2000, 1); 0; -1; NaN; Inf; 1e5];
lambda = [5; 5; 5; 50; 500; 0.1 + 500 * rand(2000, 1); 5; 5; 5; 5; 1e5];
for setting = {{3.5, 1000, 1e-12}, {3.5, 200000, 1e-300}, {10, 40, 1e-12}}
  [df, max_sum, tol] = setting{1}{:};
  evalc ("packaged = kelvaro (x, lambda, df, max_sum, tol, gammaln (df/2));");
  evalc (["built = kelvaro_cmake (x, lambda, df, max_sum, tol, " ...
          "gammaln (df/2));"]);
  assert (typecast (packaged, "uint64"), typecast (built, "uint64"));
endfor
printf ("same bits as the CMake build's kelvaro.mex\n");

## The distribution's modules, each against the CMake build's, in every
## form it takes.
## The quantile takes probabilities, the others the samples' x.
p = 10 .^ -(300 * rand (size (x)));
forms = {"kelvaro_ncx2pdf", {{}, {"log"}}, x;
         "kelvaro_ncx2cdf", {{}, {"upper"}, {"log"}, {"upper", "log"}}, x;
         "kelvaro_ncx2inv", {{}, {"upper"}}, p};
for row = 1:rows (forms)
  [name, options, first] = forms{row, :};
  [folder, ~, extension] = fileparts (which (name));
  assert (extension, ".mex");
  assert (strncmp (folder, scratch, numel (scratch)));
  copyfile (fullfile (cmake_module_dir, [name ".mex"]), ...
            fullfile (reference_dir, [name "_cmake.mex"]));
  for option = options
    packaged = feval (name, first, 3.5, lambda, option{1}{:});
    built = feval ([name "_cmake"], first, 3.5, lambda, option{1}{:});
    assert (typecast (packaged, "uint64"), typecast (built, "uint64"));
  endfor
  assert (test (name, "quiet", stdout));
  assert (! isempty (strfind (help (name), "Accuracy")));
  printf ("%s: the same bits, and its tests pass\n", name);
endfor

assert (! isempty (strfind (help ("kelvaro"), "log_norm0")));
assert (test ("kelvaro", "quiet", stdout));

## The demo draws into a figure that no display shows, with gnuplot where
## Octave has no other toolkit.
set (0, "defaultfigurevisible", "off");
warning ("off", "Octave:gnuplot-graphics");
demo ("kelvaro");
assert (numel (get (gca (), "children")), 6);
close all;
printf ("demo kelvaro drew its six curves\n");
demo ("kelvaro_ncx2pdf");
close all;
demo ("kelvaro_ncx2cdf");
close all;
demo ("kelvaro_ncx2inv");
close all;

pkg ("uninstall", "-local", "kelvaro");
assert (isempty (pkg ("list")));
assert (isempty (dir (fullfile (scratch, "packages", "kelvaro-*"))));
assert (isempty (dir (fullfile (scratch, "arch", "kelvaro-*"))));
assert (exist ("kelvaro") == 0);
assert (exist ("kelvaro_ncx2pdf") == 0);
assert (exist ("kelvaro_ncx2cdf") == 0);
assert (exist ("kelvaro_ncx2inv") == 0);
printf ("pkg uninstall removed kelvaro\n");
